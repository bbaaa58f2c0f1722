#include "TrueOddsText.h"

#include <charconv>
#include <cmath>

#include "Slots.h"

namespace galop {

namespace {

// One decimal with a point whatever the user's locale: the texts are the
// game's own, not the desktop's.
std::string OneDecimal(double value) {
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  if (error != std::errc{}) return "?";
  return std::string(buffer, end);
}

std::string WholeNumber(float value) {
  return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

std::string TrueOddsTooltip(const TrueOdds& odds, int oddsSlot) {
  if (oddsSlot < 0 || oddsSlot > PairOddsSlot(kPairCount - 1)) return {};
  const auto slot = static_cast<std::size_t>(oddsSlot);
  const std::string percent = OneDecimal(100.0 * odds.hitRate[slot]);
  const std::string returns = OneDecimal(odds.returnPer10[slot]);
  if (oddsSlot < kHorses) {
    return "Win " + std::to_string(oddsSlot + 1) + " — finishes first in " + percent +
           " % of races; pays " + WholeNumber(odds.odds[slot]) + " per credit; returns " + returns +
           " per 10 staked";
  }
  const HorsePair& pair = kPairs[static_cast<std::size_t>(oddsSlot - PairOddsSlot(0))];
  return "Pair " + std::to_string(pair.a) + "-" + std::to_string(pair.b) + " — " + percent +
         " % of races; returns " + returns + " per 10 staked";
}

}  // namespace galop
