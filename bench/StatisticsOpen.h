// SPDX-License-Identifier: MIT
#pragma once

namespace galop::bench {

struct StatisticsOpen {
  double wallMs = 0.0;
  double cpuMs = 0.0;  // this process's CPU time over the same span
};

// From asking for the statistics window to its first paint, with a
// generated history of `races` races; the median of `runs` openings, wall
// time and CPU time each. The CPU time holds on a busy machine, where the
// wall time also counts waiting for a core. Needs a QApplication.
StatisticsOpen MeasureStatisticsOpen(int races, int runs);

}  // namespace galop::bench
