#pragma once

#include <array>

namespace galop {

// The bet and odds slot scheme shared by the rules and the betting panel:
// win bet on horse h: bet slot h-1, odds slot h-1; bet slot 7 unused;
// pair k (0..20, (1,2),(1,3)..(1,7),(2,3)..(6,7)): bet slot 8+k, odds slot 7+k.
inline constexpr int kPairCount = 21;

struct HorsePair {
  int a;
  int b;
};

inline constexpr std::array<HorsePair, kPairCount> kPairs = [] {
  std::array<HorsePair, kPairCount> pairs{};
  int k = 0;
  for (int a = 1; a <= 7; ++a)
    for (int b = a + 1; b <= 7; ++b) pairs[static_cast<std::size_t>(k++)] = {a, b};
  return pairs;
}();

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

// True for the 28 bet slots that have a bet button: 0..6 and 8..28.
constexpr bool IsBetSlot(int slot) {
  return slot >= 0 && slot <= 28 && slot != 7;
}

// Odds slot of a bet slot (the panel's odds label for that bet); -1 for no bet.
constexpr int OddsSlotOfBetSlot(int slot) {
  if (!IsBetSlot(slot)) return -1;
  return slot < 7 ? slot : slot - 1;
}

}  // namespace galop
