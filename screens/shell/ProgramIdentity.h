// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace galop {

// The program's name, version (from the build) and desktop entry, set on
// the application before anything reads them, even before the application
// object exists.
void SetProgramIdentity();

}  // namespace galop
