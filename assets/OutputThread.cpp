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
  const std::lock_guard lock(mutex_);
  if (thread_.joinable() || done_ || ending_) return;
  thread_ = std::thread([this, run = std::move(run)] {
    run();
    // `run` still holds the output here, and with it this object.
    const std::lock_guard finishing(mutex_);
    done_ = true;
    finished_.notify_all();
  });
}

void OutputThread::End(const std::function<void()>& wake) {
  ending_ = true;
  wake();
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return;
  if (finished_.wait_for(lock, kEndWait, [this] { return done_; })) {
    lock.unlock();
    thread_.join();
  } else {
    thread_.detach();
  }
}

}  // namespace galop
