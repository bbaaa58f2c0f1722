// SPDX-License-Identifier: MIT
// Never built: the thread-safety analysis must refuse this file, at each
// line marked "refused" and nowhere else (the test thread_safety_bites).
#include "GuardedMutex.h"

namespace {

class Tally {
 public:
  void Add() {
    const galop::MutexLock lock(mutex_);
    ++count_;
  }
  int Peek() const {
    return count_;  // refused: read without its lock
  }
  int AfterLettingGo() {
    galop::MutexLock lock(mutex_);
    const int before = count_;
    lock.Unlock();
    return before + count_;  // refused: the lock was let go of
  }
  int Total() const { return Counted(); }  // refused: called without the lock

 private:
  int Counted() const GALOP_REQUIRES(mutex_) { return count_; }

  mutable galop::GuardedMutex mutex_;
  int count_ GALOP_GUARDED_BY(mutex_) = 0;
};

}  // namespace
