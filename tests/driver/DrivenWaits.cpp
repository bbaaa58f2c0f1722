// SPDX-License-Identifier: MIT
#include "DrivenWaits.h"

#include <algorithm>

#include "EnvironmentNumber.h"

namespace galop {

DrivenWaits DrivenWaits::FromEnvironment() {
  using Ms = std::chrono::milliseconds;
  DrivenWaits driven;
  Waits& w = driven.waits;
  if (const int tick = EnvironmentNumber("GALOP_AUTOPLAY_TICK_MS", 0); tick > 0)
    w.result = Ms(tick);
  if (qEnvironmentVariableIsSet("GALOP_AUTOPLAY_WAIT_MS")) {
    const Ms most(EnvironmentNumber("GALOP_AUTOPLAY_WAIT_MS", 0));
    w.fanfareLate = std::min(w.fanfareLate, most);
    w.lastWrite = std::min(w.lastWrite, most);
    w.setAsideShown = std::min(w.setAsideShown, most);
    driven.soundAtMost = most;
  }
  return driven;
}

}  // namespace galop
