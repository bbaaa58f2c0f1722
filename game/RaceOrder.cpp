// SPDX-License-Identifier: MIT
#include "RaceOrder.h"

#include <algorithm>
#include <numeric>

namespace galop {

HorseOrder RunningOrder(const GameState& state) {
  HorseOrder order{};
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return state.HorseX[a] > state.HorseX[b]; });
  return order;
}

HorseOrder FinishingOrder(const GameState& state) {
  HorseOrder order{};
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return state.HorseRank[a] < state.HorseRank[b]; });
  return order;
}

}  // namespace galop
