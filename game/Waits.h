// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>

namespace galop {

// The pauses the game makes a player sit through, each written once here.
// The game takes them as it is given them; the autoplay hook hands the
// same pauses shortened, so that a program test checks what happens around
// a pause without waiting it out.
struct Waits {
  using Ms = std::chrono::milliseconds;

  // The race clock waits for the fanfare to be heard to its end, but never
  // longer than its length and this much more ...
  Ms fanfareLate{2000};
  // ... nor, in all, longer than this.
  Ms fanfareAtMost = Ms::max();
  // An ending game waits this long for the history to take its last races
  // before it keeps them in the journal for the next start.
  Ms lastWrite{3000};
  // How long the notice that races were kept aside stays before the game
  // ends, to be read.
  Ms setAsideShown{5000};

  // The same pauses, none longer than `most`.
  Waits AtMost(Ms most) const {
    Waits w = *this;
    w.fanfareLate = std::min(w.fanfareLate, most);
    w.fanfareAtMost = std::min(w.fanfareAtMost, most);
    w.lastWrite = std::min(w.lastWrite, most);
    w.setAsideShown = std::min(w.setAsideShown, most);
    return w;
  }
};

}  // namespace galop
