// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// What each lock guards, said so that Clang's thread-safety analysis
// (-Wthread-safety) can check it: a field marked GALOP_GUARDED_BY(m) read or
// written without `m` held does not compile there. Other compilers see
// nothing of it.
#if defined(__clang__)
#define GALOP_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define GALOP_THREAD_ANNOTATION(x)
#endif

#define GALOP_CAPABILITY(x) GALOP_THREAD_ANNOTATION(capability(x))
#define GALOP_SCOPED_CAPABILITY GALOP_THREAD_ANNOTATION(scoped_lockable)
#define GALOP_GUARDED_BY(x) GALOP_THREAD_ANNOTATION(guarded_by(x))
#define GALOP_REQUIRES(...) GALOP_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define GALOP_EXCLUDES(...) GALOP_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define GALOP_ACQUIRE(...) GALOP_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define GALOP_RELEASE(...) GALOP_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace galop {

// A std::mutex the analysis knows as a lock (libstdc++'s carries no
// annotations). Taken through MutexLock.
class GALOP_CAPABILITY("mutex") GuardedMutex {
 public:
  void lock() GALOP_ACQUIRE() { mutex_.lock(); }
  void unlock() GALOP_RELEASE() { mutex_.unlock(); }

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

// Holds a GuardedMutex for its scope; it may let go of it for a while and
// take it again, and wait on a condition variable with it.
class GALOP_SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(GuardedMutex& mutex) GALOP_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~MutexLock() GALOP_RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void Unlock() GALOP_RELEASE() { lock_.unlock(); }
  void Lock() GALOP_ACQUIRE() { lock_.lock(); }

  // Lets go of the lock until `news` is notified (or wakes of itself), and
  // holds it again on return: the caller looks again at what it waits for.
  void Wait(std::condition_variable& news) { news.wait(lock_); }
  // The same, waking at `deadline` at the latest; false once it has passed.
  bool WaitUntil(std::condition_variable& news, std::chrono::steady_clock::time_point deadline) {
    return news.wait_until(lock_, deadline) == std::cv_status::no_timeout;
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace galop
