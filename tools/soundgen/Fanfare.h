// SPDX-License-Identifier: MIT
#pragma once

#include "WaveFile.h"

namespace galop::soundgen {

// A three-second heraldic call on a bright brass voice: a rising arpeggio,
// a short answer and a long top note held over a closing chord.
Signal Fanfare();

}  // namespace galop::soundgen
