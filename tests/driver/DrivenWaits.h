// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>

#include "Waits.h"

namespace galop {

// The pauses the driven program gives the game: a player's, but for those
// the environment shortens.
//   GALOP_AUTOPLAY_WAIT_MS=W  the fanfare's lateness, an ending game's wait
//                             for the history and the notice of races kept
//                             aside last at most W ms, and so does every
//                             sound to the race clock (see `soundAtMost`);
//   GALOP_AUTOPLAY_TICK_MS=T  each result stays T ms.
struct DrivenWaits {
  Waits waits;
  std::optional<std::chrono::milliseconds> soundAtMost;

  static DrivenWaits FromEnvironment();
};

}  // namespace galop
