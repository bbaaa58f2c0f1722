// SPDX-License-Identifier: MIT
#include "ReplayReport.h"

#include <sstream>

#include "BetSlots.h"
#include "RaceTicks.h"
#include "Replay.h"
#include "Settlement.h"

namespace galop::sim {

namespace {

std::string BetName(int betSlot) {
  if (KindOfBetSlot(betSlot) == BetKind::Win)
    return "win " + std::to_string(HorseOfWinBetSlot(betSlot));
  const HorsePair& pair = HorsesOfPairBetSlot(betSlot);
  return "pair " + std::to_string(pair.a) + "-" + std::to_string(pair.b);
}

}  // namespace

std::string ReplayReport(std::uint32_t cardSeed) {
  ReplayRandom rnd(cardSeed);
  GameState state = ReplayCard(rnd, 1, {}, 0);
  const GameState card = state;
  StartRace(state, rnd);
  HeadlessView view;
  NoPanelTexts nowhere;
  RunRace(state, rnd, view, nowhere);

  std::ostringstream out;
  out << "card seed " << cardSeed << " ratings:";
  for (int h = 1; h <= kHorses; ++h) out << ' ' << static_cast<int>(card.HorseRating[h]);
  // The odds as the panel prints them.
  out << "\nodds:";
  for (int slot = 0; slot < kOddsLabels; ++slot)
    out << ' '
        << PrintedOddsOfOddsSlot(slot, static_cast<int>(card.Odds[static_cast<std::size_t>(slot)]));
  out << "\nplaces:";
  for (int rank = 0; rank < kHorses; ++rank)
    for (int h = 1; h <= kHorses; ++h)
      if (state.HorseRank[h] == rank) out << ' ' << h;
  out << "\npays per " << kStakeStep << " staked:\n";
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (IsBetSlot(slot))
      out << "  " << BetName(slot) << ": " << PaymentOn(state, slot, kStakeStep) << '\n';
  return out.str();
}

}  // namespace galop::sim
