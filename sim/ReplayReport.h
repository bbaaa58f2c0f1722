// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace galop::sim {

// The race of one card seed, run again as the game ran it: the card's
// ratings and the odds its panel printed, the places from first to last,
// and what each of the 28 bets pays per 10 staked.
std::string ReplayReport(std::uint32_t cardSeed);

}  // namespace galop::sim
