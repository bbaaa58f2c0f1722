// SPDX-License-Identifier: MIT
#pragma once

#include "WaveFile.h"

namespace galop::soundgen {

// One second of galloping: two strides of three footfalls ("da-da-dum"),
// low thuds with a little click of hoof on ground. Both ends are silent, so
// the sound loops without a click at the seam.
Signal Hoofbeats();

}  // namespace galop::soundgen
