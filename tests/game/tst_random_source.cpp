// SPDX-License-Identifier: MIT
#include <QtTest>

#include <cmath>
#include <vector>

#include "RandomSource.h"

class RandomSourceTest : public QObject {
  Q_OBJECT
 private slots:
  // Every draw is in [0, 1) as a float, on the 2^-24 grid, and the draws
  // cover the range.
  void drawsStayBelowOne() {
    galop::StdRandomSource rnd(7u);
    float low = 1.0f;
    float high = 0.0f;
    for (int n = 0; n < 200000; ++n) {
      const float r = rnd.Rnd();
      QVERIFY(r >= 0.0f && r < 1.0f);
      QCOMPARE(std::ldexp(r, 24), std::floor(std::ldexp(r, 24)));
      low = std::min(low, r);
      high = std::max(high, r);
    }
    QVERIFY(low < 0.001f);
    QVERIFY(high > 0.999f);
  }

  // A fixed seed reproduces the sequence, across reseeds that do not read
  // the clock.
  void fixedSeedReproduces() {
    galop::StdRandomSource a(1234u);
    galop::StdRandomSource b(1234u);
    galop::StdRandomSource other(1235u);
    std::vector<float> fromA, fromB, fromOther;
    for (int n = 0; n < 50; ++n) {
      if (n == 20) {
        a.Reseed();
        b.Reseed();
      }
      fromA.push_back(a.Rnd());
      fromB.push_back(b.Rnd());
      fromOther.push_back(other.Rnd());
    }
    QCOMPARE(fromA, fromB);
    QVERIFY(fromA != fromOther);
  }
};

QTEST_APPLESS_MAIN(RandomSourceTest)
#include "tst_random_source.moc"
