// SPDX-License-Identifier: MIT
#pragma once

namespace galop {

// Sets up the sound libraries for the whole program: called first thing in
// main, before any thread starts, since what it sets is read from every
// thread that plays.
void SetSoundEnvironment();

}  // namespace galop
