// SPDX-License-Identifier: MIT
#include "OutputThread.h"

#include <chrono>

namespace galop {

namespace {

// How long an ending game waits for an output's stream to close.
constexpr std::chrono::milliseconds kEndWait{100};

}  // namespace

OutputThread::~OutputThread() {
  // Ended or never started, the thread is already let go of; otherwise the
  // output's last owner was its own thread, which is done with it.
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

void OutputThread::Start(std::function<void()> run) {
  const MutexLock lock(mutex_);
  if (thread_.joinable() || done_ || ending_) return;
  thread_ = std::thread([this, run = std::move(run)] {
    run();
    // `run` still holds the output here, and with it this object.
    const MutexLock finishing(mutex_);
    done_ = true;
    finished_.notify_all();
  });
}

void OutputThread::End(const std::function<void()>& wake) {
  ending_ = true;
  wake();
  std::thread thread;
  {
    MutexLock lock(mutex_);
    if (!thread_.joinable()) return;
    const auto deadline = std::chrono::steady_clock::now() + kEndWait;
    while (!done_)
      if (!lock.WaitUntil(finished_, deadline)) break;
    if (!done_) {
      thread_.detach();
      return;
    }
    thread = std::move(thread_);
  }
  // Joined outside the lock, which the thread takes as it finishes.
  thread.join();
}

}  // namespace galop
