#include "RaceEvaluator.h"

#include <cstdint>

#include "GameState.h"
#include "RaceRun.h"

namespace galop {

namespace {

constexpr int kFirstFinishTick = kLastMovingTick + 1;                       // 153
constexpr int kFirstWindowTop = 300 * (kEndTick - kFirstFinishTick) + 150;  // 13950
constexpr int kStandingDraws = (kEndTick - kLastMovingTick) * kHorses;      // 329

// Int(Rnd * n) as the race start computes it: in double, where the product
// is exact, so it stays below n. The value is never negative, so the cast
// rounds down.
template <class Source>
int DrawBelow(Source& rnd, int n) {
  return static_cast<int>(static_cast<double>(rnd.Rnd()) * n);
}

// The start boost, then the moving ticks; returns the final positions.
template <class Source>
std::array<float, 9> RunToStandstill(const CardRatings& card, Source& rnd) {
  std::array<float, 9> rating = card;
  const int n = DrawBelow(rnd, 5) + 8;
  for (int k = 0; k <= n; ++k) {
    const int h = DrawBelow(rnd, kHorses) + 1;
    rating[h] = rating[h] + 1.0f;
  }

  std::array<float, 9> x{};
  for (int h = 1; h <= kHorses; ++h) x[h] = kStartX;
  // Same float steps in the same order as the race: draw times rating, times
  // 10, added to the position; rounding decides close finishes.
  for (int tick = 1; tick <= kLastMovingTick; ++tick) {
    for (int i = 1; i <= kHorses; ++i) {
      const float r = rnd.Rnd();
      const float scaled = r * rating[i];
      const float step = scaled * 10.0f;
      x[i] = x[i] + step;
    }
  }
  return x;
}

// One number that orders horses as the finish line places them (lower is
// placed earlier); ties are broken by horse number.
std::int32_t PlacingKey(int testPoint) {
  if (testPoint > kFirstWindowTop) return -testPoint;  // placed before any window
  const int tick = kEndTick - (testPoint + 149) / 300;
  return tick * 16384 + testPoint;  // test points of a window are below 16384
}

}  // namespace

RaceOutcome FinishingOrder(const std::array<float, 9>& horseX) {
  std::array<std::int32_t, 9> key{};
  for (int j = 1; j <= kHorses; ++j) key[j] = PlacingKey(TestPoint(horseX[j]));

  RaceOutcome outcome;
  for (int j = 1; j <= kHorses; ++j) {
    int place = 0;
    for (int i = 1; i <= kHorses; ++i)
      if (key[i] < key[j] || (key[i] == key[j] && i < j)) ++place;
    outcome.HorseRank[j] = place;
    if (place == 0) outcome.FirstHorse = j;
    if (place == 1) outcome.SecondHorse = j;
  }
  return outcome;
}

RaceOutcome EvaluateRace(const CardRatings& ratings, RandomSource& rnd) {
  const std::array<float, 9> x = RunToStandstill(ratings, rnd);
  for (int d = 0; d < kStandingDraws; ++d) rnd.Rnd();
  return FinishingOrder(x);
}

RaceOutcome EvaluateRace(const CardRatings& ratings, FastRandom& rnd) {
  return FinishingOrder(RunToStandstill(ratings, rnd));
}

}  // namespace galop
