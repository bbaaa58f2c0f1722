// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace galop {

// When the ticks of a paced timer start, on a millisecond clock. Ticks are
// due on the clock (start + n x interval), so the pace does not drift as the
// delays of single ticks would add up. A late tick is made up over the ticks
// that follow: no tick starts less than half an interval after the one
// before, so a short hold-up never paints two ticks in one burst. When the
// next tick is more than a whole interval overdue (the machine stalled), the
// schedule starts again from the last tick instead of racing to catch up.
class TickPace {
 public:
  TickPace(int intervalMs, std::int64_t now);

  // Milliseconds from `now` until the next tick may start (0: at once).
  std::int64_t WaitFrom(std::int64_t now);
  // The next tick starts at `now`.
  void Started(std::int64_t now);

 private:
  std::int64_t interval_;
  std::int64_t due_;        // when the next tick is due on the clock
  std::int64_t lastStart_;  // when the last tick started
};

}  // namespace galop
