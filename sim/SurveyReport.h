// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "CardSurvey.h"
#include "ExactSurvey.h"

namespace galop::sim {

// The report printed on standard output: hit rate and return of the bets by
// printed odds, the house edge, and how the favourite player fares.
std::string FormatReport(const SurveyTally& tally, std::uint64_t seed);

// The report of galop-sim --survey: by printed label the share of bets, the
// hit rate and the return of every card the draw can deal, the house edge,
// how often a card holds a bet worth more than it costs, and the best bet of
// the average card.
std::string FormatExactSurvey(const ExactSurvey& survey);

// The table of bets by printed odds, one line per bet type and label.
std::string FormatCsv(const SurveyTally& tally);

}  // namespace galop::sim
