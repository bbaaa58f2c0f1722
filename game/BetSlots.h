// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "GameState.h"

namespace galop {

// The bet and odds slot scheme shared by the rules and the betting panel:
// win bet on horse h: bet slot h-1, odds slot h-1; bet slot 7 unused;
// pair k (0..20, (1,2),(1,3)..(1,7),(2,3)..(6,7)): bet slot 8+k, odds slot 7+k.
inline constexpr int kPairCount = 21;
inline constexpr int kLastBetSlot = kBetSlots - 1;        // 28, pair 6-7
inline constexpr int kOddsLabels = kHorses + kPairCount;  // odds slots 0..27 have a label

struct HorsePair {
  int a;
  int b;
};

inline constexpr std::array<HorsePair, kPairCount> kPairs = [] {
  std::array<HorsePair, kPairCount> pairs{};
  int k = 0;
  for (int a = 1; a <= kHorses; ++a)
    for (int b = a + 1; b <= kHorses; ++b) pairs[static_cast<std::size_t>(k++)] = {a, b};
  return pairs;
}();

// The kinds of bet: one horse to win, or two horses to come first and
// second in either order.
enum class BetKind { Win, Pair };

constexpr int WinBetSlot(int horse) {
  return horse - 1;
}
constexpr int WinOddsSlot(int horse) {
  return horse - 1;
}
constexpr int PairBetSlot(int k) {
  return 8 + k;
}
constexpr int PairOddsSlot(int k) {
  return 7 + k;
}

// The kind of bet a bet slot holds (slots 0..6 win, 8..28 pair), and the
// kind whose odds an odds slot holds (0..6 win, 7..27 pair).
constexpr BetKind KindOfBetSlot(int betSlot) {
  return betSlot < kUnusedBetSlot ? BetKind::Win : BetKind::Pair;
}
constexpr BetKind KindOfOddsSlot(int oddsSlot) {
  return oddsSlot < kHorses ? BetKind::Win : BetKind::Pair;
}

// The horse of a win bet, from its bet slot or its odds slot.
constexpr int HorseOfWinBetSlot(int betSlot) {
  return betSlot - WinBetSlot(1) + 1;
}
constexpr int HorseOfWinOddsSlot(int oddsSlot) {
  return oddsSlot - WinOddsSlot(1) + 1;
}

// The pair k of a pair bet, from its bet slot or its odds slot, and its two
// horses.
constexpr int PairOfBetSlot(int betSlot) {
  return betSlot - PairBetSlot(0);
}
constexpr int PairOfOddsSlot(int oddsSlot) {
  return oddsSlot - PairOddsSlot(0);
}
constexpr const HorsePair& HorsesOfPairBetSlot(int betSlot) {
  return kPairs[static_cast<std::size_t>(PairOfBetSlot(betSlot))];
}
constexpr const HorsePair& HorsesOfPairOddsSlot(int oddsSlot) {
  return kPairs[static_cast<std::size_t>(PairOfOddsSlot(oddsSlot))];
}

// True for the 28 bet slots that have a bet button: 0..6 and 8..28.
constexpr bool IsBetSlot(int slot) {
  return slot >= 0 && slot <= kLastBetSlot && slot != kUnusedBetSlot;
}

// A stake one bet slot can hold: whole clicks of a bet button, up to the
// most on one bet.
constexpr bool IsStake(std::int64_t stake) {
  return stake > 0 && stake <= kMaxStake && stake % kStakeStep == 0;
}

// Odds slot of a bet slot (the panel's odds label for that bet); -1 for no bet.
constexpr int OddsSlotOfBetSlot(int slot) {
  if (!IsBetSlot(slot)) return -1;
  return KindOfBetSlot(slot) == BetKind::Win ? WinOddsSlot(HorseOfWinBetSlot(slot))
                                             : PairOddsSlot(PairOfBetSlot(slot));
}

// The number an odds label shows for what the bet pays per credit: a win
// label shows one more than it pays, a pair label what it pays.
constexpr int PrintedFromPaid(BetKind kind, int paidPerCredit) {
  return kind == BetKind::Win ? paidPerCredit + 1 : paidPerCredit;
}
// What a credit staked is paid, from the number the bet's odds label shows.
constexpr int PaidFromPrinted(BetKind kind, int printedOdds) {
  return printedOdds - PrintedFromPaid(kind, 0);
}

// The number the odds label of an odds slot shows for the multiplier the
// bet pays.
constexpr int PrintedOddsOfOddsSlot(int oddsSlot, int multiplier) {
  return PrintedFromPaid(KindOfOddsSlot(oddsSlot), multiplier);
}

// The multiplier a bet pays, from the ones a card keeps per odds slot (as
// the game holds them or as a record keeps them); 0 for a slot with no bet.
template <class OddsPerSlot>
constexpr int OddsMultiplier(const OddsPerSlot& odds, int betSlot) {
  const int oddsSlot = OddsSlotOfBetSlot(betSlot);
  return oddsSlot < 0 ? 0 : static_cast<int>(odds[static_cast<std::size_t>(oddsSlot)]);
}

// The number a bet's odds label shows, from the multipliers a card keeps per
// odds slot; 0 for a slot with no bet.
constexpr int PrintedOdds(const std::array<int, kOddsLabels>& odds, int betSlot) {
  if (!IsBetSlot(betSlot)) return 0;
  return PrintedOddsOfOddsSlot(OddsSlotOfBetSlot(betSlot), OddsMultiplier(odds, betSlot));
}

// What a credit staked on the bet is paid when it comes in, from the number
// its odds label shows: the other way round from PrintedOdds.
constexpr int PaidPerCredit(int betSlot, int printedOdds) {
  if (!IsBetSlot(betSlot)) return 0;
  return PaidFromPrinted(KindOfBetSlot(betSlot), printedOdds);
}

// The bet slot whose odds an odds slot holds; -1 for none.
constexpr int BetSlotOfOddsSlot(int oddsSlot) {
  if (oddsSlot < 0 || oddsSlot >= kOddsLabels) return -1;
  return KindOfOddsSlot(oddsSlot) == BetKind::Win ? WinBetSlot(HorseOfWinOddsSlot(oddsSlot))
                                                  : PairBetSlot(PairOfOddsSlot(oddsSlot));
}

// A pair bet is paid when its two horses come first and second in either
// order: the pair number of every two horses, -1 where they make no pair.
inline constexpr auto kPairOfHorses = [] {
  std::array<std::array<int, kHorseSlots>, kHorseSlots> table{};
  for (auto& row : table) row.fill(-1);
  for (int k = 0; k < kPairCount; ++k) {
    const HorsePair& p = kPairs[static_cast<std::size_t>(k)];
    table[static_cast<std::size_t>(p.a)][static_cast<std::size_t>(p.b)] = k;
    table[static_cast<std::size_t>(p.b)][static_cast<std::size_t>(p.a)] = k;
  }
  return table;
}();

// The pair k that the first and second horse make, or -1 when they make none
// (the same horse twice, or 0 for no horse).
constexpr int PairOf(int first, int second) {
  if (first < 0 || first >= kHorseSlots || second < 0 || second >= kHorseSlots) return -1;
  return kPairOfHorses[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)];
}

}  // namespace galop
