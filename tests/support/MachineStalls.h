// SPDX-License-Identifier: MIT
#pragma once

#include <pthread.h>
#include <sched.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace galop::test {

// The times a core of the machine stood still: on each core a thread of
// the test's own, at the highest realtime priority there is, that wakes
// every millisecond and notes each time it was woken late by a stretch no
// program should miss. A virtual machine's host that runs something else
// holds a core of it so now and then, with whatever thread is on it, sound
// servers' realtime threads among them, and nothing on that core can play
// on through that; a program's own fault never holds these threads. Their
// word is evidence only where every one of them got that priority.
class MachineStalls {
 public:
  struct Stall {
    double atMs = 0;  // on the monotonic clock, as steady_clock counts it
    double lengthMs = 0;
    int core = 0;
  };

  // Shorter stretches are a loaded machine's everyday lateness.
  static constexpr double kNotedFromMs = 30;

  MachineStalls() {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int core = 0; core < cores; ++core) threads_.emplace_back([this, core] { Watch(core); });
  }
  ~MachineStalls() {
    ending_ = true;
    for (std::thread& thread : threads_) thread.join();
  }
  MachineStalls(const MachineStalls&) = delete;
  MachineStalls& operator=(const MachineStalls&) = delete;

  // Whether each watcher runs on its core above every other thread; empty
  // until it is known.
  std::optional<bool> Realtime() const {
    const std::lock_guard lock(mutex_);
    if (started_ < threads_.size()) return std::nullopt;
    return refused_.isEmpty();
  }

  // The longest stall that overlaps `fromMs` to `toMs`; none where the
  // watchers did not all run at realtime priority on their cores.
  std::optional<Stall> Longest(double fromMs, double toMs) const {
    if (Realtime() != true) return std::nullopt;
    const std::lock_guard lock(mutex_);
    std::optional<Stall> longest;
    for (const Stall& stall : stalls_)
      if (stall.atMs <= toMs && stall.atMs + stall.lengthMs >= fromMs &&
          (!longest || stall.lengthMs > longest->lengthMs))
        longest = stall;
    return longest;
  }

  // The stall nearest `atMs`, if there was any.
  std::optional<Stall> Nearest(double atMs) const {
    if (Realtime() != true) return std::nullopt;
    const std::lock_guard lock(mutex_);
    std::optional<Stall> nearest;
    const auto distance = [atMs](const Stall& s) {
      return std::max({s.atMs - atMs, atMs - (s.atMs + s.lengthMs), 0.0});
    };
    for (const Stall& stall : stalls_)
      if (!nearest || distance(stall) < distance(*nearest)) nearest = stall;
    return nearest;
  }

  QString Summary() const {
    if (Realtime() != true) {
      const std::lock_guard lock(mutex_);
      return QStringLiteral("the cores' stalls are not known: %1").arg(refused_);
    }
    const std::lock_guard lock(mutex_);
    double longest = 0;
    for (const Stall& stall : stalls_) longest = std::max(longest, stall.lengthMs);
    return QStringLiteral("a core of %1 stood still %2 times for %3 ms or more, at most %4 ms")
        .arg(threads_.size())
        .arg(stalls_.size())
        .arg(kNotedFromMs, 0, 'f', 0)
        .arg(longest, 0, 'f', 1);
  }

 private:
  static double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
  }

  void Watch(int core) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    const bool pinned = pthread_setaffinity_np(pthread_self(), sizeof cores, &cores) == 0;
    const bool realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    {
      const std::lock_guard lock(mutex_);
      ++started_;
      if (!pinned) refused_ += QStringLiteral("core %1 refused its watcher; ").arg(core);
      if (!realtime) refused_ += QStringLiteral("no realtime priority on core %1; ").arg(core);
    }
    double last = NowMs();
    while (!ending_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const double now = NowMs();
      const double late = now - last - 1.0;
      if (late >= kNotedFromMs) {
        const std::lock_guard lock(mutex_);
        stalls_.push_back({last + 1.0, late, core});
      }
      last = now;
    }
  }

  mutable std::mutex mutex_;
  std::vector<Stall> stalls_;
  std::size_t started_ = 0;
  QString refused_;
  std::atomic<bool> ending_{false};
  std::vector<std::thread> threads_;  // last: they start once the rest is set up
};

}  // namespace galop::test
