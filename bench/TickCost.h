// SPDX-License-Identifier: MIT
#pragma once

namespace galop::bench {

struct TickCost {
  double tickMs = 0;    // median of one whole race tick, repaint included
  double memcpyMs = 0;  // median of a memcpy of the bytes that tick's copies wrote
  double bytes = 0;     // median bytes written by the copies of a tick
};

// Whole races on the real race screen, ticks given directly and each tick's
// repaint run at once. Needs the application object; the pixel ratio is the
// screen's (QT_SCALE_FACTOR sets it).
TickCost MeasureTickCost(int races);

}  // namespace galop::bench
