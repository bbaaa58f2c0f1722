// SPDX-License-Identifier: MIT
#include <QtTest>
#include <cmath>
#include <limits>

#include "ExactMath.h"

using namespace galop::soundgen;

namespace {

enum Function { kSin, kCos, kExp, kLog, kPow };

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Largest error of our function against the maths library at x, relative
// to the reference or absolute. For Pow, x is the exponent and every base
// the fanfare's harmonics use is tried, with a small and a large one.
double WorstError(int function, double x, bool relative) {
  const auto error = [relative](double ours, double reference) {
    const double diff = std::fabs(ours - reference);
    return relative ? diff / std::fabs(reference) : diff;
  };
  switch (function) {
    case kSin:
      return error(Sin(x), std::sin(x));
    case kCos:
      return error(Cos(x), std::cos(x));
    case kExp:
      return error(Exp(x), std::exp(x));
    case kLog:
      return error(Log(x), std::log(x));
    default: {
      double worst = error(Pow(0.003, x), std::pow(0.003, x));
      worst = std::max(worst, error(Pow(1000.0, x), std::pow(1000.0, x)));
      for (int n = 1; n <= 14; ++n) worst = std::max(worst, error(Pow(n, x), std::pow(n, x)));
      return worst;
    }
  }
}

// The point a fraction f of the way from `from` to `to` on a log scale; both
// ends have the same sign.
double GeometricLerp(double from, double to, double f) {
  const double magnitude =
      std::exp(std::lerp(std::log(std::fabs(from)), std::log(std::fabs(to)), f));
  return std::copysign(magnitude, from);
}

}  // namespace

class ExactMathTest : public QObject {
  Q_OBJECT

 private slots:
  // Each function stays within a few units in the last place of the maths
  // library over sweeps that cross every quarter turn, both signs and the
  // whole range the sounds use, and well beyond it.
  void followsTheMathsLibrary_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("geometric");  // else evenly spaced
    QTest::addColumn<bool>("relative");   // else absolute error
    QTest::addColumn<double>("tolerance");

    const double ulps4 = 4 * kEpsilon;
    QTest::newRow("sin, every quarter turn")
        << int(kSin) << -700.0 << 700.0 << false << false << ulps4;
    QTest::newRow("cos, every quarter turn")
        << int(kCos) << -700.0 << 700.0 << false << false << ulps4;
    QTest::newRow("sin, far phases") << int(kSin) << 700.0 << 1e6 << true << false << ulps4;
    QTest::newRow("cos, far phases") << int(kCos) << 700.0 << 1e6 << true << false << ulps4;
    QTest::newRow("sin, tiny angles") << int(kSin) << 1e-300 << 0.78 << true << true << ulps4;
    QTest::newRow("sin, tiny negative angles")
        << int(kSin) << -1e-300 << -0.78 << true << true << ulps4;
    QTest::newRow("exp, whole normal range")
        << int(kExp) << -708.0 << 709.0 << false << true << ulps4;
    QTest::newRow("exp, near zero") << int(kExp) << 1e-300 << 1.0 << true << true << ulps4;
    QTest::newRow("exp, near zero, negative")
        << int(kExp) << -1e-300 << -1.0 << true << true << ulps4;
    QTest::newRow("log, large and small") << int(kLog) << 1e-300 << 1e300 << true << false
                                          << ulps4 * 700;  // absolute, as the logs reach 690
    QTest::newRow("log, near one") << int(kLog) << 0.5 << 2.0 << false << false << ulps4;
    QTest::newRow("log, subnormal") << int(kLog) << 4e-324 << 1e-310 << true << true << ulps4;
    QTest::newRow("pow, harmonic roll-offs")
        << int(kPow) << -3.0 << 3.0 << false << true << 16 * kEpsilon;
  }

  void followsTheMathsLibrary() {
    QFETCH(int, function);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, geometric);
    QFETCH(bool, relative);
    QFETCH(double, tolerance);

    // Steps of an odd size, so the sweep does not sit on round numbers.
    constexpr int kPoints = 200003;
    double worst = 0.0;
    double worstAt = from;
    for (int i = 0; i <= kPoints; ++i) {
      const double f = static_cast<double>(i) / kPoints;
      const double x = geometric ? GeometricLerp(from, to, f) : std::lerp(from, to, f);
      const double error = WorstError(function, x, relative);
      if (!(error <= worst)) {
        worst = error;
        worstAt = x;
      }
    }
    QVERIFY2(worst <= tolerance,
             qPrintable(
                 QStringLiteral("error %1 at %2").arg(worst, 0, 'g', 3).arg(worstAt, 0, 'g', 17)));
  }

  // Exact where the answer is exact, and the ends of the ranges handled
  // rather than turned into undefined conversions.
  void specialValues_data() {
    QTest::addColumn<double>("ours");
    QTest::addColumn<double>("expected");

    QTest::newRow("exp 0") << Exp(0.0) << 1.0;
    QTest::newRow("exp overflows") << Exp(710.0) << kInf;
    QTest::newRow("exp far above") << Exp(1e300) << kInf;
    QTest::newRow("exp underflows") << Exp(-746.0) << 0.0;
    QTest::newRow("exp far below") << Exp(-1e300) << 0.0;
    QTest::newRow("exp of nan") << Exp(kNaN) << kNaN;
    QTest::newRow("log 1") << Log(1.0) << 0.0;
    QTest::newRow("log 0") << Log(0.0) << -kInf;
    QTest::newRow("log of a negative") << Log(-1.0) << kNaN;
    QTest::newRow("log of infinity") << Log(kInf) << kInf;
    QTest::newRow("pow to 0") << Pow(7.0, 0.0) << 1.0;
    QTest::newRow("sin 0") << Sin(0.0) << 0.0;
    QTest::newRow("cos 0") << Cos(0.0) << 1.0;
    QTest::newRow("sin of infinity") << Sin(kInf) << kNaN;
    QTest::newRow("cos of nan") << Cos(kNaN) << kNaN;
  }

  void specialValues() {
    QFETCH(double, ours);
    QFETCH(double, expected);
    if (std::isnan(expected)) {
      QVERIFY2(std::isnan(ours), qPrintable(QString::number(ours)));
    } else {
      QVERIFY2(ours == expected, qPrintable(QString::number(ours, 'g', 17)));
    }
  }

  // Below the smallest normal number the result keeps the precision the
  // format still has instead of dropping to zero early.
  void expIntoSubnormals() {
    const double reference = std::exp(-720.0);
    QVERIFY(reference < std::numeric_limits<double>::min());
    QVERIFY(std::fabs(Exp(-720.0) - reference) <= 1e-9 * reference);
  }
};

QTEST_APPLESS_MAIN(ExactMathTest)
#include "tst_exactmath.moc"
