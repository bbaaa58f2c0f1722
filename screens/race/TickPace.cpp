// SPDX-License-Identifier: MIT
#include "TickPace.h"

#include <algorithm>

namespace galop {

TickPace::TickPace(int intervalMs, std::int64_t now)
    : interval_(std::max(1, intervalMs)), due_(now + interval_), lastStart_(now - interval_) {}

std::int64_t TickPace::WaitFrom(std::int64_t now) {
  // Rounded up, so never less than half an interval.
  const std::int64_t earliest = lastStart_ + (interval_ + 1) / 2;
  // More than a whole interval behind: the lost time is given up, and the
  // pace goes on from the last tick (or from now, should that tick's own
  // work have taken that long).
  if (now - due_ > interval_) due_ = std::max(now, lastStart_ + interval_);
  return std::max<std::int64_t>({0, due_ - now, earliest - now});
}

void TickPace::Started(std::int64_t now) {
  due_ += interval_;
  lastStart_ = now;
}

}  // namespace galop
