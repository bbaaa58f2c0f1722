// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace galop {

// The pauses the game makes a player sit through, each written once here.
// The game takes them from whoever starts it: the program gives these.
struct Waits {
  using Ms = std::chrono::milliseconds;

  // The race clock waits for the fanfare to be heard to its end, but never
  // longer than its length and this much more.
  Ms fanfareLate{2000};
  // The result stays this long before the next card is drawn.
  Ms result{10000};
  // An ending game waits this long for the history to take its last races
  // before it keeps them in the journal for the next start.
  Ms lastWrite{3000};
  // How long the notice that races were kept aside stays before the game
  // ends, to be read.
  Ms setAsideShown{5000};
};

}  // namespace galop
