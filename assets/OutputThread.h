// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <thread>

#include "GuardedMutex.h"

namespace galop {

// The thread a sound output does its slow work on (opening, watching and
// closing its stream), which the game can let go of without waiting on a
// stream slow to close: ending waits a moment and no longer, and the thread
// then finishes on its own, holding the output until it has (its `run`
// keeps the output alive).
class OutputThread {
 public:
  OutputThread() = default;
  ~OutputThread();
  OutputThread(const OutputThread&) = delete;
  OutputThread& operator=(const OutputThread&) = delete;

  // Starts `run` on the thread, the first time only, and never once the
  // output is ending.
  void Start(std::function<void()> run);
  // True once the game has let go of the output: `run` should return.
  bool Ending() const { return ending_.load(); }
  // Tells the thread to finish, `wake` rousing it from whatever it waits
  // on, and waits a moment for it.
  void End(const std::function<void()>& wake);

 private:
  GuardedMutex mutex_;
  std::condition_variable finished_;
  std::atomic<bool> ending_{false};
  bool done_ GALOP_GUARDED_BY(mutex_) = false;  // `run` has returned
  std::thread thread_ GALOP_GUARDED_BY(mutex_);
};

}  // namespace galop
