#pragma once

#include <cstdint>
#include <string>

#include "CardSurvey.h"

namespace galop::sim {

// The report printed on standard output: hit rate and return of the bets by
// printed odds, the house edge, and how the favourite player fares.
std::string FormatReport(const SurveyTally& tally, std::uint64_t seed);

// The table of bets by printed odds, one line per bet type and label.
std::string FormatCsv(const SurveyTally& tally);

}  // namespace galop::sim
