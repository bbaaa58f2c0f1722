// SPDX-License-Identifier: MIT
#include "LineKeyChances.h"

#include <array>
#include <cmath>

#include "GameState.h"

namespace galop {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kDraws = kLastMovingTick;            // draws summed into S
constexpr double kHalf = 0.5 * kDraws;             // S lies in [0, 2 kHalf], mean kHalf
constexpr double kSpreadOfS = 3.5590260840104371;  // sqrt(152 / 12)
constexpr double kKeptSpread = 10.0 * kSpreadOfS;  // keys kept around the mean of S
constexpr double kStartKey = kStartX + 300.0;      // line key of a horse that never moved
constexpr double kStepFactor = 10.0;               // a step is draw x rating x 10
constexpr double kSmallestTerm = 1e-24;            // series terms below this are dropped

// S - kHalf lies in [-kHalf, kHalf], so its distribution is exactly its
// Fourier series on that interval; the coefficients are its characteristic
// function phi(t) = (sin(t/2) / (t/2))^152 at t_k = pi k / kHalf. The share
// below s is then
//   (s / 2 kHalf) + sum over k of phi(t_k) sin(t_k (s - kHalf)) / (pi k).
// phi falls below 1e-24 before k = 70 and stays there, so a few dozen terms
// give the share to rounding.
struct SineSeries {
  std::vector<double> coefficient;  // [k - 1]: phi(t_k) / (pi k)
};

double PowerOfDraws(double base) {
  // base^152 by squaring: 152 = 128 + 16 + 8.
  const double p8 = [&] {
    const double p2 = base * base;
    const double p4 = p2 * p2;
    return p4 * p4;
  }();
  const double p16 = p8 * p8;
  const double p32 = p16 * p16;
  const double p64 = p32 * p32;
  const double p128 = p64 * p64;
  return p128 * p16 * p8;
}

SineSeries BuildSeries() {
  SineSeries series;
  for (int k = 1; k < 2 * kDraws; ++k) {
    const double half = 0.5 * kPi * k / kHalf;
    double sine = 0.0;
    double cosine = 0.0;
    SinCos(half, sine, cosine);
    const double phi = PowerOfDraws(sine / half);
    if (phi < kSmallestTerm) break;
    series.coefficient.push_back(phi / (kPi * k));
  }
  return series;
}

const SineSeries& Series() {
  static const SineSeries series = BuildSeries();
  return series;
}

// The shares below s[0..n): the sine series summed by Clenshaw's
// recurrence, many points at a time so that the loop runs in vectors.
void SharesBelow(const double* s, double* share, std::size_t n) {
  constexpr std::size_t kBlock = 64;
  const std::vector<double>& c = Series().coefficient;
  for (std::size_t from = 0; from < n; from += kBlock) {
    const std::size_t count = std::min(kBlock, n - from);
    std::array<double, kBlock> sine{};
    std::array<double, kBlock> twoCos{};
    std::array<double, kBlock> b1{};
    std::array<double, kBlock> b2{};
    for (std::size_t p = 0; p < count; ++p) {
      double cosine = 0.0;
      SinCos(kPi * (s[from + p] - kHalf) / kHalf, sine[p], cosine);
      twoCos[p] = 2.0 * cosine;
    }
    for (std::size_t k = c.size(); k >= 1; --k) {
      const double ck = c[k - 1];
      for (std::size_t p = 0; p < kBlock; ++p) {
        const double b0 = ck + twoCos[p] * b1[p] - b2[p];
        b2[p] = b1[p];
        b1[p] = b0;
      }
    }
    for (std::size_t p = 0; p < count; ++p) {
      const double x = s[from + p];
      share[from + p] = x <= 0.0           ? 0.0
                        : x >= 2.0 * kHalf ? 1.0
                                           : x / (2.0 * kHalf) + b1[p] * sine[p];
    }
  }
}

LineKeyChances ChancesFor(int rating) {
  const double scale = kStepFactor * rating;  // line key per unit of S
  const int first = static_cast<int>(std::floor(kStartKey + scale * (kHalf - kKeptSpread)));
  const int last = static_cast<int>(std::ceil(kStartKey + scale * (kHalf + kKeptSpread)));
  // The share below the lower edge of every key first..last+1.
  std::vector<double> edge(static_cast<std::size_t>(last - first + 2));
  for (std::size_t e = 0; e < edge.size(); ++e)
    edge[e] = (first + static_cast<double>(e) - kStartKey) / scale;
  std::vector<double> below(edge.size());
  SharesBelow(edge.data(), below.data(), edge.size());

  LineKeyChances chances;
  chances.first = first;
  chances.chance.resize(edge.size() - 1);
  for (std::size_t v = 0; v < chances.chance.size(); ++v)
    chances.chance[v] = std::max(below[v + 1] - below[v], 0.0);
  return chances;
}

using AllChances = std::array<LineKeyChances, kHighestRunningRating - kLowestRunningRating + 1>;

AllChances BuildAll() {
  AllChances all;
  for (int rating = kLowestRunningRating; rating <= kHighestRunningRating; ++rating)
    all[static_cast<std::size_t>(rating - kLowestRunningRating)] = ChancesFor(rating);
  return all;
}

}  // namespace

const LineKeyChances& LineKeyChancesOf(int rating) {
  static const AllChances all = BuildAll();
  return all[static_cast<std::size_t>(rating - kLowestRunningRating)];
}

double ShareOfSumsBelow(double s) {
  double share = 0.0;
  SharesBelow(&s, &share, 1);
  return share;
}

void SinCos(double x, double& sine, double& cosine) {
  // Taylor series to x^35: for |x| <= 4 the first term left out is below 1e-18.
  const double x2 = x * x;
  double s = 0.0;
  double c = 0.0;
  for (int n = 17; n >= 1; --n) {
    s = 1.0 - x2 * s / ((2.0 * n) * (2.0 * n + 1.0));
    c = 1.0 - x2 * c / ((2.0 * n - 1.0) * (2.0 * n));
  }
  sine = x * s;
  cosine = c;
}

}  // namespace galop
