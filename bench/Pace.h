// SPDX-License-Identifier: MIT
#pragma once

namespace galop::bench {

struct Pace {
  int ticks = 0;
  double totalMs = 0;         // from the race clock's start to the 199th tick
  double expectedMs = 0;      // 199 x 90 ms
  double p50DeviationMs = 0;  // |tick interval - 90 ms|
  double p99DeviationMs = 0;
  double maxDeviationMs = 0;
  double bareP99DeviationMs = 0;  // a bare precise 90 ms Qt timer, same run
};

// One race of the real game in a live event loop, no fanfare; beside it, on
// another thread, as many firings of a bare precise 90 ms Qt timer: the
// machine's own jitter at the same moments.
Pace MeasurePace();

}  // namespace galop::bench
