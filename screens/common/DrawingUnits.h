// SPDX-License-Identifier: MIT
#pragma once

namespace galop {

// Every position and size on the game's windows is in drawing units, 15 to
// a pixel at the standard 96 dpi.
inline constexpr int kUnitsPerPixel = 15;

}  // namespace galop
