// SPDX-License-Identifier: MIT
#include "ExactOdds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "BetSlots.h"
#include "ChunkedWork.h"
#include "InlinedVectors.h"
#include "LineKeyChances.h"
#include "RaceEvaluator.h"
#include "RaceLanes.h"

namespace galop {

namespace {

constexpr int kFewestPasses = kFewestBoostPasses;
constexpr int kMostPasses = kMostBoostPasses;
constexpr int kPassCounts = kMostPasses - kFewestPasses + 1;

// A horse's series in z (degree <= 13, one term per boost it may get) is
// kept by its values at the 14 points rho w^s, w = e^(2 pi i / 14), s = 0..13.
// Its coefficients are real, so the values at s = 8..13 are those at
// 14 - s conjugated and only s = 0..7 are kept. Reading back the
// coefficient of z^m also picks up those of z^(m + 14), z^(m + 28), ...,
// scaled by rho^14: with rho = 1/2 that adds less than 1e-9 to any figure,
// while the read-back multiplies rounding errors by at most 1e5.
constexpr int kCircle = 14;
constexpr int kPoints = kCircle / 2 + 1;
constexpr double kRadius = 0.5;
constexpr double kPi = 3.141592653589793;

// A series' values at the points: real and imaginary parts, one point to a
// lane, in the compiler's generic vectors, which every instruction set runs
// as the same IEEE operations lane by lane.
// Aligned for the widest vectors whatever this file is built for, as the
// functions built for those vectors take it to be.
typedef double Lanes __attribute__((vector_size(8 * kPoints)));
struct alignas(8 * kPoints) Values {
  Lanes re{};
  Lanes im{};
};

GALOP_INLINE Values Times(const Values& a, const Values& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

GALOP_INLINE void AddTo(Values& sum, const Values& a) {
  sum.re += a.re;
  sum.im += a.im;
}

// sum += weight x a
GALOP_INLINE void AddScaled(Values& sum, double weight, const Values& a) {
  sum.re += weight * a.re;
  sum.im += weight * a.im;
}

// The points, the boost series' terms there and the read-back weights.
// Every series is kept divided by E, the series of a chance of 1 whatever
// the boost (sum of z^k / k!), so that a horse surely behind is a factor of
// exactly 1; every figure is a product of seven such factors, so the sums
// are multiplied by E^7 when they are read back.
struct Circle {
  Values term[kMostPasses + 1];  // z^k / k! / E at the points
  // The figure of a sum of series is the sum over s of Re(value x weight).
  std::array<double, kPoints> weightRe{};
  std::array<double, kPoints> weightIm{};
};

Circle MakeCircle() {
  std::array<double, kPoints> re{};
  std::array<double, kPoints> im{};
  std::array<Values, kMostPasses + 1> term;
  for (int s = 0; s < kPoints; ++s) {
    SinCos(2.0 * kPi * s / kCircle, im[s], re[s]);
    term[0].re[s] = 1.0;
  }
  for (int k = 1; k <= kMostPasses; ++k) {
    Values step;
    for (int s = 0; s < kPoints; ++s) {
      step.re[s] = kRadius * re[s] / k;
      step.im[s] = kRadius * im[s] / k;
    }
    term[k] = Times(term[k - 1], step);
  }
  Values sure;
  for (const Values& t : term) AddTo(sure, t);

  Circle circle;
  const Lanes size = sure.re * sure.re + sure.im * sure.im;
  const Values inverse{sure.re / size, -sure.im / size};
  for (int k = 0; k <= kMostPasses; ++k) circle.term[k] = Times(term[k], inverse);
  Values seventh = sure;
  for (int n = 1; n < kHorses; ++n) seventh = Times(seventh, sure);

  // Each pass count m is equally likely; [z^m] G weighs m! / 7^m, and
  // [z^m] G = (1 / 14 rho^m) x sum over the 14 points of G(rho w^s) w^(-ms).
  for (int m = kFewestPasses; m <= kMostPasses; ++m) {
    double weight = 1.0 / (kPassCounts * kCircle);
    for (int f = 1; f <= m; ++f) weight *= f / (kHorses * kRadius);
    for (int s = 0; s < kPoints; ++s) {
      double sine = 0.0;
      double cosine = 0.0;
      SinCos(2.0 * kPi * ((m * s) % kCircle) / kCircle, sine, cosine);
      // The points s = 1..6 stand for their conjugates too.
      const double both = s == 0 || s == kPoints - 1 ? 1.0 : 2.0;
      const double wRe = both * weight * cosine;
      const double wIm = -both * weight * sine;
      circle.weightRe[s] += wRe * seventh.re[s] - wIm * seventh.im[s];
      circle.weightIm[s] += wRe * seventh.im[s] + wIm * seventh.re[s];
    }
  }
  return circle;
}

const Circle& TheCircle() {
  static const Circle circle = MakeCircle();
  return circle;
}

double ReadBack(const Values& sum) {
  const Circle& circle = TheCircle();
  double figure = 0.0;
  for (int s = 0; s < kPoints; ++s)
    figure += sum.re[s] * circle.weightRe[s] - sum.im[s] * circle.weightIm[s];
  return figure;
}

// Every line key any horse can reach, in the order the finish line places
// them, swept in pieces of kPieceKeys that run on their own threads.
constexpr std::size_t kPieceKeys = 2048;
constexpr int kRatings = kHighestRunningRating - kLowestRunningRating + 1;

struct FinishOrder {
  std::vector<int> keys;
  // The chance of a horse of each rating to be placed before each piece.
  std::vector<std::array<double, kRatings>> beforePiece;
};

const FinishOrder& TheFinishOrder() {
  static const FinishOrder order = [] {
    FinishOrder o;
    const int lowest = LineKeyChancesOf(kLowestRunningRating).first;
    const int highest = LineKeyChancesOf(kHighestRunningRating).last();
    for (int v = lowest; v <= highest; ++v) o.keys.push_back(v);
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](int a, int b) { return PlacingKey(a) < PlacingKey(b); });
    std::array<double, kRatings> passed{};
    for (std::size_t n = 0; n < o.keys.size(); ++n) {
      if (n % kPieceKeys == 0) o.beforePiece.push_back(passed);
      for (int r = 0; r < kRatings; ++r)
        passed[r] += LineKeyChancesOf(kLowestRunningRating + r).at(o.keys[n]);
    }
    return o;
  }();
  return order;
}

struct Sums {
  PerHorse<Values> win{};
  PerHorse<PerHorse<Values>> second{};  // [first][second]

  void Add(const Sums& other) {
    for (int i = 1; i <= kHorses; ++i) {
      AddTo(win[i], other.win[i]);
      for (int j = 1; j <= kHorses; ++j) AddTo(second[j][i], other.second[j][i]);
    }
  }
};

// Contributions smaller than this are left out: a term of a horse's series
// at one key, a horse at one key when it cannot be first or second, a horse
// as good as surely behind another. Each one left out moves a figure by
// less than this, and there are fewer than 10^7 of them, so all together
// move a figure by less than 1e-10.
constexpr double kNegligible = 1e-17;

// Horse h: its chances at every key with each boost 0..13.
struct Runner {
  std::array<const LineKeyChances*, kMostPasses + 1> law{};
  std::array<int, kMostPasses + 1> rating{};
  int first = 0;  // the lowest and highest key any boost reaches
  int last = 0;
};

// The chance that one horse gets k of the boost's passes.
std::array<double, kMostPasses + 1> ChanceOfBoosts() {
  std::array<double, kMostPasses + 1> chance{};
  for (int m = kFewestPasses; m <= kMostPasses; ++m) {
    for (int k = 0; k <= m; ++k) {
      double p = 1.0 / kPassCounts;  // C(m, k) (1/7)^k (6/7)^(m-k)
      for (int n = 1; n <= k; ++n) p *= static_cast<double>(m - k + n) / n / kHorses;
      for (int n = k; n < m; ++n) p *= (kHorses - 1.0) / kHorses;
      chance[k] += p;
    }
  }
  return chance;
}

// What horse i at the key swept, of weight `w` (the most it can add to a
// figure), adds to the sums: first, or second behind each other horse that
// may be ahead of it. `ahead` and `here` are every horse's series of being
// placed before the key and at it.
GALOP_INLINE void AddHorseAtKey(int i, double w, const std::array<double, kHorses>& behind,
                                const std::array<double, kHorses>& aheadMost,
                                const Values (&ahead)[kHorses], const Values (&here)[kHorses],
                                Sums& sums) {
  // Horse i at v is first or second only if at most one other is ahead.
  double allBehind = 1.0;
  double oneAhead = 0.0;
  for (int j = 1; j <= kHorses; ++j) {
    if (j == i) continue;
    oneAhead = oneAhead * behind[j - 1] + allBehind;
    allBehind *= behind[j - 1];
  }
  if (w * (allBehind + oneAhead) < kNegligible) return;
  // The others that may be ahead of horse i at v, in horse order, with
  // the series of being ahead and of being behind; on the same key the
  // lower number is placed first. The rest are behind: a factor of 1.
  Values before[kHorses];  // one spare: the compiler cannot tell i is left out
  Values after[kHorses];
  std::array<int, kHorses> who{};
  int count = 0;
  for (int j = 1; j <= kHorses; ++j) {
    if (j == i || w * aheadMost[j - 1] < kNegligible) continue;
    who[count] = j;
    before[count] = ahead[j - 1];
    if (j < i) AddTo(before[count], here[j - 1]);
    after[count] = {1.0 - before[count].re, -before[count].im};
    ++count;
  }
  // prefix[q]: horse i at v and those before q behind it.
  Values prefix[kHorses + 1];
  prefix[0] = here[i - 1];
  for (int q = 0; q < count; ++q) prefix[q + 1] = Times(prefix[q], after[q]);
  AddTo(sums.win[i], prefix[count]);
  // suffix[q]: those from q on behind it.
  Values suffix[kHorses];
  if (count > 0) suffix[count - 1] = after[count - 1];
  for (int q = count - 2; q >= 1; --q) suffix[q] = Times(after[q], suffix[q + 1]);
  for (int q = 0; q < count; ++q) {
    Values first = Times(prefix[q], before[q]);
    if (q < count - 1) first = Times(first, suffix[q + 1]);
    AddTo(sums.second[who[q]][i], first);
  }
}

// One piece of the sweep over the line keys, on whatever vectors this build
// has. Horse j's entries are at j - 1.
GALOP_INLINE void SweepPiece(const Circle& circle, const PerHorse<Runner>& runner,
                             std::size_t piece, Sums& sums) {
  static const std::array<double, kMostPasses + 1> boosts = ChanceOfBoosts();
  const FinishOrder& order = TheFinishOrder();
  // Chances of being placed before the key swept, boost by boost, and as
  // a series.
  std::array<std::array<double, kMostPasses + 1>, kHorses> passed{};
  Values ahead[kHorses] = {};
  for (int j = 1; j <= kHorses; ++j) {
    for (int k = 0; k <= kMostPasses; ++k) {
      passed[j - 1][k] = order.beforePiece[piece][runner[j].rating[k] - kLowestRunningRating];
      AddScaled(ahead[j - 1], passed[j - 1][k], circle.term[k]);
    }
  }
  const std::size_t end = std::min(order.keys.size(), (piece + 1) * kPieceKeys);
  for (std::size_t n = piece * kPieceKeys; n < end; ++n) {
    const int v = order.keys[n];
    Values here[kHorses];                     // series of the chance of line key v
    std::array<double, kHorses> weight{};     // the most horse j at v can add to a figure
    std::array<double, kHorses> behind{};     // the best chance of horse j being behind v
    std::array<double, kHorses> aheadMost{};  // the best chance of it being ahead, or level
    for (int j = 1; j <= kHorses; ++j) {
      const Runner& r = runner[j];
      const auto h = static_cast<std::size_t>(j - 1);
      here[h] = Values{};
      double least = 1.0;
      double most = 0.0;
      for (int k = 0; k <= kMostPasses; ++k) {
        const double chance = v < r.first || v > r.last ? 0.0 : r.law[k]->at(v);
        least = std::min(least, passed[h][k]);
        passed[h][k] += chance;
        most = std::max(most, passed[h][k]);
        if (chance * boosts[k] < kNegligible) continue;
        AddScaled(here[h], chance, circle.term[k]);
        weight[h] += chance * boosts[k];
      }
      behind[h] = 1.0 - least;
      aheadMost[h] = most;
    }
    for (int i = 1; i <= kHorses; ++i)
      if (weight[i - 1] != 0.0)
        AddHorseAtKey(i, weight[i - 1], behind, aheadMost, ahead, here, sums);
    for (std::size_t j = 0; j < kHorses; ++j) AddTo(ahead[j], here[j]);
  }
}

void SweepBaseline(const Circle& circle, const PerHorse<Runner>& runner, std::size_t piece,
                   Sums& sums) {
  SweepPiece(circle, runner, piece, sums);
}

#if defined(__x86_64__) || defined(__i386__)
#define GALOP_EXACT_X86 1
// The same operations lane by lane, four or eight points to an instruction.
[[gnu::target("avx2")]] void SweepAvx2(const Circle& circle, const PerHorse<Runner>& runner,
                                       std::size_t piece, Sums& sums) {
  SweepPiece(circle, runner, piece, sums);
}

[[gnu::target("avx2,avx512f,avx512vl")]] void SweepAvx512(const Circle& circle,
                                                          const PerHorse<Runner>& runner,
                                                          std::size_t piece, Sums& sums) {
  SweepPiece(circle, runner, piece, sums);
}
#endif

using SweepFn = void (*)(const Circle&, const PerHorse<Runner>&, std::size_t, Sums&);

SweepFn FastestSweep() {
#ifdef GALOP_EXACT_X86
  if (FastestLaneIsa() == LaneIsa::kAvx512) return SweepAvx512;
  if (FastestLaneIsa() == LaneIsa::kAvx2) return SweepAvx2;
#endif
  return SweepBaseline;
}

bool IsCardRating(float rating) {
  return rating >= kLowestCardRating && rating <= kHighestCardRating &&
         rating == std::floor(rating);
}

}  // namespace

TrueOdds ExactTrueOdds(const RaceCardOdds& card, unsigned threads) {
  TrueOdds odds;
  odds.complete = true;
  odds.odds = card.Odds;
  for (int h = 1; h <= kHorses; ++h) {
    if (IsCardRating(card.HorseRating[h])) continue;
    odds.hitRate.fill(std::numeric_limits<double>::quiet_NaN());
    odds.returnPer10.fill(std::numeric_limits<double>::quiet_NaN());
    return odds;
  }

  PerHorse<Runner> runner{};
  int lowest = std::numeric_limits<int>::max();
  int highest = std::numeric_limits<int>::min();
  for (int h = 1; h <= kHorses; ++h) {
    Runner& r = runner[h];
    r.first = std::numeric_limits<int>::max();
    r.last = std::numeric_limits<int>::min();
    for (int k = 0; k <= kMostPasses; ++k) {
      r.rating[k] = static_cast<int>(card.HorseRating[h]) + k;
      r.law[k] = &LineKeyChancesOf(r.rating[k]);
      r.first = std::min(r.first, r.law[k]->first);
      r.last = std::max(r.last, r.law[k]->last());
    }
    lowest = std::min(lowest, r.first);
    highest = std::max(highest, r.last);
  }

  // The pieces that hold a key of the card, each summed on its own and
  // the sums added in piece order: the same figures on any thread count.
  const FinishOrder& order = TheFinishOrder();
  std::vector<std::size_t> pieces;
  for (std::size_t piece = 0; piece < order.beforePiece.size(); ++piece) {
    const auto from = order.keys.begin() + static_cast<std::ptrdiff_t>(piece * kPieceKeys);
    const auto to = order.keys.begin() + static_cast<std::ptrdiff_t>(
                                             std::min(order.keys.size(), (piece + 1) * kPieceKeys));
    if (std::any_of(from, to, [&](int v) { return v >= lowest && v <= highest; }))
      pieces.push_back(piece);
  }
  static const SweepFn sweep = FastestSweep();
  const Circle& circle = TheCircle();
  std::vector<Sums> parts(pieces.size());
  RunChunks<int>(
      pieces.size(), threads,
      [&](std::uint64_t p, int&) {
        sweep(circle, runner, pieces[p], parts[p]);
        return true;
      },
      [](const int&) {});
  Sums sums;
  for (const Sums& part : parts) sums.Add(part);

  const auto record = [&](int slot, double hitRate) {
    const auto s = static_cast<std::size_t>(slot);
    odds.hitRate[s] = hitRate;
    odds.returnPer10[s] = 10.0 * static_cast<double>(card.Odds[s]) * hitRate;
  };
  for (int h = 1; h <= kHorses; ++h) record(WinOddsSlot(h), ReadBack(sums.win[h]));
  for (int k = 0; k < kPairCount; ++k) {
    const HorsePair& pair = kPairs[static_cast<std::size_t>(k)];
    record(PairOddsSlot(k),
           ReadBack(sums.second[pair.a][pair.b]) + ReadBack(sums.second[pair.b][pair.a]));
  }
  return odds;
}

}  // namespace galop
