// SPDX-License-Identifier: MIT
#include "CardOddsReport.h"

#include <cstdio>
#include <sstream>

#include "BetSlots.h"
#include "ExactOdds.h"
#include "Replay.h"

namespace galop::sim {

namespace {

std::string Fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string BetName(int oddsSlot) {
  if (KindOfOddsSlot(oddsSlot) == BetKind::Win)
    return "win " + std::to_string(HorseOfWinOddsSlot(oddsSlot));
  const HorsePair& pair = HorsesOfPairOddsSlot(oddsSlot);
  return "pair " + std::to_string(pair.a) + "-" + std::to_string(pair.b);
}

}  // namespace

std::string CardOddsReport(std::uint32_t cardSeed, const std::optional<TrueOddsSettings>& sampled) {
  ReplayRandom rnd(cardSeed);
  const GameState card = ReplayCard(rnd, 1, {}, 0);
  const TrueOdds odds =
      sampled ? SimulateTrueOdds(CardOf(card), *sampled) : ExactTrueOdds(CardOf(card));

  std::ostringstream out;
  out << "card seed " << cardSeed << " ratings:";
  for (int h = 1; h <= kHorses; ++h) out << ' ' << static_cast<int>(card.HorseRating[h]);
  out << "\n";
  if (sampled)
    out << odds.races << " races on stream " << sampled->seed << "; every hit rate within ±"
        << Fixed(100.0 * odds.worstHalfWidth99, 2) << " point (99 %)\n";
  else
    out << "every hit rate computed, not sampled, with the draws taken as uniform\n";
  const int decimals = sampled ? 2 : 3;
  out << "bet        hit rate  label  pays  returns per 10\n";
  for (int slot = 0; slot < kOddsLabels; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    const int pays = static_cast<int>(card.Odds[i]);
    const int label = PrintedOddsOfOddsSlot(slot, pays);
    char line[96];
    std::snprintf(line, sizeof line, "%-9s %7s %%  %5d  %4d  %14s\n", BetName(slot).c_str(),
                  Fixed(100.0 * odds.hitRate[i], decimals).c_str(), label, pays,
                  Fixed(odds.returnPer10[i], decimals).c_str());
    out << line;
  }
  return out.str();
}

}  // namespace galop::sim
