// SPDX-License-Identifier: MIT
#include "ChartWords.h"

#include <algorithm>

#include "NumberWords.h"
#include "StatisticsWindow.h"

namespace galop {

QString CreditChartInWords(const std::vector<RunningPoint>& credit) {
  if (credit.empty()) return {};
  const auto highest =
      std::max_element(credit.begin(), credit.end(),
                       [](const auto& a, const auto& b) { return a.credit < b.credit; });
  return StatisticsWindow::tr("Credit over %1 race(s): from %2 to %3, highest %4")
      .arg(WholeText(credit.back().race), WholeText(credit.front().credit),
           WholeText(credit.back().credit), WholeText(highest->credit));
}

QString ReturnChartInWords(const std::vector<RunningPoint>& paidAgainstExpected) {
  if (paidAgainstExpected.empty()) return {};
  const RunningPoint& last = paidAgainstExpected.back();
  // Whole credits, as the luck sentence gives them.
  return StatisticsWindow::tr("Over %1 race(s): paid %2 against %3 expected")
      .arg(WholeText(last.race), WholeText(last.paid), DecimalText(last.expected, 0));
}

}  // namespace galop
