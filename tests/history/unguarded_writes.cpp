// SPDX-License-Identifier: MIT
// Never built: the thread-safety analysis must refuse this file, with the
// history's flags, at each line marked "refused" and nowhere else (the test
// thread_safety_bites_history). The writer's own header is read first, so
// that its fields are checked with the same flags.
#include <condition_variable>
#include <deque>

#include "HistoryWriter.h"

namespace {

// The writer's way of waiting for races, done right and done wrong.
class Waiting {
 public:
  void Keep(int race) {
    {
      const galop::MutexLock lock(mutex_);
      races_.push_back(race);
    }
    news_.notify_all();
  }
  int Next() {
    galop::MutexLock lock(mutex_);
    while (races_.empty() && !stopping_) lock.Wait(news_);
    return races_.empty() ? 0 : races_.front();
  }
  void Stop() {
    stopping_ = true;  // refused: written without its lock
    news_.notify_all();
  }
  bool Empty() {
    galop::MutexLock lock(mutex_);
    lock.Unlock();
    return races_.empty();  // refused: the lock was let go of
  }

 private:
  galop::GuardedMutex mutex_;
  std::condition_variable news_;
  std::deque<int> races_ GALOP_GUARDED_BY(mutex_);
  bool stopping_ GALOP_GUARDED_BY(mutex_) = false;
};

}  // namespace
