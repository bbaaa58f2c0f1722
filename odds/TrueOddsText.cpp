#include "TrueOddsText.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "Slots.h"

namespace galop {

namespace {

// Two decimals, the precision the races are run to, with a point whatever
// the user's locale: the texts are the game's own, not the desktop's. None
// for a value that is no number or too large for any race card, which only
// a fault in the odds can give.
std::optional<std::string> TwoDecimals(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (error != std::errc{}) return std::nullopt;
  return std::string(buffer, end);
}

std::string WholeNumber(float value) {
  return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

std::optional<std::string> TrueOddsTooltip(const TrueOdds& odds, int oddsSlot) {
  if (oddsSlot < 0 || oddsSlot > PairOddsSlot(kPairCount - 1)) return std::string();
  const auto slot = static_cast<std::size_t>(oddsSlot);
  const std::optional<std::string> percent = TwoDecimals(100.0 * odds.hitRate[slot]);
  const std::optional<std::string> within = TwoDecimals(100.0 * odds.halfWidth99[slot]);
  const std::optional<std::string> returns = TwoDecimals(odds.returnPer10[slot]);
  if (!percent || !within || !returns || !std::isfinite(odds.odds[slot])) return std::nullopt;
  const std::string chance = *percent + " % of races (±" + *within + " point, 99 %)";
  if (oddsSlot < kHorses) {
    return "Win " + std::to_string(oddsSlot + 1) + " — finishes first in " + chance + "; pays " +
           WholeNumber(odds.odds[slot]) + " per credit; returns " + *returns + " per 10 staked";
  }
  const HorsePair& pair = kPairs[static_cast<std::size_t>(oddsSlot - PairOddsSlot(0))];
  return "Pair " + std::to_string(pair.a) + "-" + std::to_string(pair.b) + " — " + chance +
         "; returns " + *returns + " per 10 staked";
}

}  // namespace galop
