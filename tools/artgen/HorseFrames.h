// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace galop::artgen {

// One running pose of jockey and horse as a character grid, facing right.
// '.' black, 'H' horse colour, 'S' silks colour (cap, silks, head-piece),
// 'F' the jockey's face (yellow), 'M' rein (magenta), 'Y' bridle (yellow),
// 'B' bit (blue). Rows may stop early; the rest of a row is black.
using HorseFrame = std::vector<std::string_view>;

const HorseFrame& RunningFrame(int frame);  // 0 reaching, 1 stretched, 2 gathered

}  // namespace galop::artgen
