// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TrueOdds.h"

namespace galop::sim {

// The true odds of the card of one card seed, as the card's odds window
// shows them: one line per bet with its hit rate, its printed label, what
// it pays per credit and what it returns per 10 staked. The figures are
// computed exactly, or with `sampled` counted from that many races, with
// the interval they hold to.
std::string CardOddsReport(std::uint32_t cardSeed,
                           const std::optional<TrueOddsSettings>& sampled = std::nullopt);

}  // namespace galop::sim
