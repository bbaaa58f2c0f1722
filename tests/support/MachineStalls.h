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

// The times the whole machine stood still: a thread of the test's own, at
// the highest realtime priority there is, that wakes every millisecond and
// notes each time it was woken late by a stretch no program should miss.
// A virtual machine whose host runs something else holds every thread of
// it so, sound servers' realtime threads among them, and nothing that runs
// on it can play on through that; a program's own fault never holds this
// thread. Its word is evidence only where it got that priority.
class MachineStalls {
 public:
  struct Stall {
    double atMs = 0;  // on the monotonic clock, as steady_clock counts it
    double lengthMs = 0;
  };

  // Shorter stretches are a loaded machine's everyday lateness.
  static constexpr double kNotedFromMs = 30;

  MachineStalls() : thread_([this] { Watch(); }) {}
  ~MachineStalls() {
    ending_ = true;
    thread_.join();
  }
  MachineStalls(const MachineStalls&) = delete;
  MachineStalls& operator=(const MachineStalls&) = delete;

  // Whether it runs above every other thread; empty until it is known.
  std::optional<bool> Realtime() const {
    const int state = realtime_.load();
    if (state < 0) return std::nullopt;
    return state == 1;
  }

  // The longest stall that overlaps `fromMs` to `toMs`; none where it did
  // not run at realtime priority.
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
    if (Realtime() != true)
      return QStringLiteral("the machine's stalls are not known: no realtime priority");
    const std::lock_guard lock(mutex_);
    double longest = 0;
    for (const Stall& stall : stalls_) longest = std::max(longest, stall.lengthMs);
    return QStringLiteral("the machine stood still %1 times for %2 ms or more, at most %3 ms")
        .arg(stalls_.size())
        .arg(kNotedFromMs, 0, 'f', 0)
        .arg(longest, 0, 'f', 1);
  }

 private:
  static double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
  }

  void Watch() {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    realtime_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0 ? 1 : 0;
    constexpr auto kStep = std::chrono::milliseconds(1);
    double last = NowMs();
    while (!ending_) {
      std::this_thread::sleep_for(kStep);
      const double now = NowMs();
      const double late = now - last - 1.0;
      if (late >= kNotedFromMs) {
        const std::lock_guard lock(mutex_);
        stalls_.push_back({last + 1.0, late});
      }
      last = now;
    }
  }

  mutable std::mutex mutex_;
  std::vector<Stall> stalls_;
  std::atomic<int> realtime_{-1};
  std::atomic<bool> ending_{false};
  std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace galop::test
