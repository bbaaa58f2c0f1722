// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QTest>

namespace galop::test {

// Horses standing at these line keys (horses 1..7) after the last moving
// tick, and the places the finish line hands them (0 = first). Both the
// tick-by-tick sweep and the race evaluator must give these places.
struct FinishingCase {
  const char* name;
  QList<int> lineKeys;
  QList<int> ranks;
};

inline const QList<FinishingCase>& FinishingCases() {
  static const QList<FinishingCase> cases{
      {"across ticks, further right ahead",
       {900, 2000, 3100, 4200, 5300, 6400, 7500},
       {6, 5, 4, 3, 2, 1, 0}},
      {"same band, further left ahead (5100 vs 5000)",
       {5100, 5000, 1000, 2000, 3000, 4000, 9000},
       {2, 1, 6, 5, 4, 3, 0}},
      {"one band ascending, then the next (900..904)",
       {5100, 5000, 900, 901, 902, 903, 904},
       {1, 0, 2, 3, 4, 5, 6}},
      {"adjacent bands: 5251 ahead of 5250",
       {5250, 5251, 1000, 2000, 3000, 4000, 9000},
       {2, 1, 6, 5, 4, 3, 0}},
      {"451 a band ahead of 450, bands of three and two",
       {450, 451, 900, 1000, 1100, 1200, 1300},
       {6, 5, 3, 4, 0, 1, 2}},
      {"equal points, lower number first",
       {3000, 7000, 1000, 2000, 7000, 7000, 4000},
       {4, 0, 6, 5, 1, 2, 3}},
      {"all equal: by number", QList<int>(7, 7440), {0, 1, 2, 3, 4, 5, 6}},
      {"13950 and 13651 met on the first finish tick",
       {13950, 13651, 900, 901, 902, 903, 904},
       {1, 0, 2, 3, 4, 5, 6}},
      {"13950 placed, 13951 ahead of it",
       {13950, 13951, 1000, 2000, 3000, 4000, 5000},
       {1, 0, 6, 5, 4, 3, 2}},
      {"beyond the line: further right first, then by number",
       {13700, 20000, 1000, 30000, 20000, 13900, 13960},
       {4, 1, 6, 0, 2, 5, 3}},
      {"beyond 13950 placed before the first window",
       {13951, 20000, 13950, 13951, 900, 901, 902},
       {1, 0, 3, 2, 4, 5, 6}},
  };
  return cases;
}

// The cases as rows of a data-driven test: columns "lineKeys" and "ranks".
inline void AddFinishingRows() {
  QTest::addColumn<QList<int>>("lineKeys");
  QTest::addColumn<QList<int>>("ranks");
  for (const FinishingCase& c : FinishingCases()) QTest::newRow(c.name) << c.lineKeys << c.ranks;
}

}  // namespace galop::test
