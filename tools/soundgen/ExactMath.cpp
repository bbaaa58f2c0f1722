// SPDX-License-Identifier: MIT
#include "ExactMath.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace galop::soundgen {
namespace {

// ln 2 and pi/2 split in two: the high parts end in enough zero bits that
// k * high is exact for every |k| below 2^21, and the low parts carry the
// rest. Subtracting k * ln 2 or k * pi/2 this way keeps the reduced argument
// accurate where a single rounded constant would lose its low bits.
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kHalfPiHi = 0x1.921fb544p+0;
constexpr double kHalfPiLo = 0x1.0b4611a626331p-34;

constexpr double kInvLn2 = 1.0 / std::numbers::ln2;
constexpr double kTwoOverPi = 2.0 / std::numbers::pi;
constexpr double kSqrtHalf = std::numbers::sqrt2 / 2.0;

// Taylor coefficients sign_i / n! for n = first, first + step, ...; the sign
// starts at `sign` and is multiplied by `signStep` from one term to the next.
template <std::size_t N>
constexpr std::array<double, N> TaylorTerms(int first, int step, double sign, double signStep) {
  std::array<double, N> terms{};
  double factorial = 1.0;  // exact: the odd part of every n! used here fits in 53 bits
  int n = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const int target = first + step * static_cast<int>(i);
    while (n < target) factorial *= ++n;
    terms[i] = sign / factorial;
    sign *= signStep;
  }
  return terms;
}

// 1, 1/3, 1/5, ...: the series of atanh(s) / s in powers of s^2.
template <std::size_t N>
constexpr std::array<double, N> OddReciprocals() {
  std::array<double, N> terms{};
  for (std::size_t i = 0; i < N; ++i) terms[i] = 1.0 / static_cast<double>(2 * i + 1);
  return terms;
}

// Enough terms that the first one left out is below a unit in the last
// place over the whole reduced range.
constexpr auto kExpTerms = TaylorTerms<14>(0, 1, 1.0, 1.0);  // |r| <= ln 2 / 2
constexpr auto kSinTail = TaylorTerms<8>(3, 2, -1.0, -1.0);  // |r| <= pi / 4
constexpr auto kCosTail = TaylorTerms<9>(2, 2, -1.0, -1.0);  // |r| <= pi / 4
constexpr auto kAtanhTerms = OddReciprocals<11>();           // |s| <= 0.172

template <std::size_t N>
double Horner(const std::array<double, N>& c, double x) {
  double y = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) y = y * x + c[i];
  return y;
}

double SinNearZero(double r) {
  const double r2 = r * r;
  return r + r * (r2 * Horner(kSinTail, r2));
}

double CosNearZero(double r) {
  const double r2 = r * r;
  return 1.0 + r2 * Horner(kCosTail, r2);
}

// Writes x as r + k * pi/2 with |r| about pi/4 at most, and returns r and
// the quarter turn k mod 4.
double ReduceQuarterTurns(double x, int& quarter) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  quarter = static_cast<int>(k - 4.0 * std::floor(k / 4.0));
  return (x - k * kHalfPiHi) - k * kHalfPiLo;
}

}  // namespace

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 710.0) return std::numeric_limits<double>::infinity();
  if (x < -746.0) return 0.0;
  // e^x = 2^k * e^r with |r| <= ln 2 / 2; scaling by 2^k is exact.
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  return std::ldexp(Horner(kExpTerms, r), static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  // x = m * 2^e with m in [sqrt(1/2), sqrt(2)); splitting off e is exact.
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2.0;
    --e;
  }
  // log m = 2 atanh(s) with s = (m - 1) / (m + 1), a quickly converging series.
  const double s = (m - 1.0) / (m + 1.0);
  const double logM = 2.0 * s * Horner(kAtanhTerms, s * s);
  const double k = e;
  return k * kLn2Hi + (k * kLn2Lo + logM);
}

double Pow(double x, double y) {
  return Exp(y * Log(x));
}

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  int quarter = 0;
  const double r = ReduceQuarterTurns(x, quarter);
  switch (quarter) {
    case 0:
      return SinNearZero(r);
    case 1:
      return CosNearZero(r);
    case 2:
      return -SinNearZero(r);
    default:
      return -CosNearZero(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  int quarter = 0;
  const double r = ReduceQuarterTurns(x, quarter);
  switch (quarter) {
    case 0:
      return CosNearZero(r);
    case 1:
      return -SinNearZero(r);
    case 2:
      return -CosNearZero(r);
    default:
      return SinNearZero(r);
  }
}

}  // namespace galop::soundgen
