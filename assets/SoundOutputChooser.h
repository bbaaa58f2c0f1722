// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "SoundOutput.h"

namespace galop {

using SoundOutputMaker = std::function<std::unique_ptr<SoundOutput>()>;

// The output among `candidates` that has something to play on: each is
// made and looked at in turn, off the game's thread, and the first that
// finds something plays; silence where none does. One that finds nothing
// after it has begun (no server answered) hands over to the next once the
// next is ready, with whatever the game last asked to play. The first
// Present() waits a moment, once, for the choice.
std::unique_ptr<SoundOutput> ChooseSoundOutput(std::vector<SoundOutputMaker> candidates);

}  // namespace galop
