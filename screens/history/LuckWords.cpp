// SPDX-License-Identifier: MIT
#include "LuckWords.h"

#include "NumberWords.h"
#include "StatisticsWindow.h"

namespace galop {

QString LuckInWords(const LuckFigures& luck) {
  if (luck.stakes == 0)
    return StatisticsWindow::tr("No stakes with true odds yet: nothing to compare.");
  // Whole credits: a tenth of a credit is more than the figures can tell.
  const QString paid = WholeText(luck.paid);
  const QString expected = DecimalText(luck.expected, 0);
  const QString difference = SignedDecimalText(luck.Difference(), 0);
  const QString range = DecimalText(luck.band95, 0);
  switch (luck.Verdict()) {
    case Luck::Lucky:
      return StatisticsWindow::tr(
                 "Lucky: paid %1 against %2 expected, a difference of %3 (usual range ±%4). "
                 "More than chance alone would usually give.")
          .arg(paid, expected, difference, range);
    case Luck::Unlucky:
      return StatisticsWindow::tr(
                 "Unlucky: paid %1 against %2 expected, a difference of %3 (usual range ±%4). "
                 "Less than chance alone would usually give.")
          .arg(paid, expected, difference, range);
    case Luck::AsExpected:
      break;
  }
  return StatisticsWindow::tr(
             "About as expected: paid %1 against %2 expected, a difference of %3 (usual range "
             "±%4). Within what chance alone gives.")
      .arg(paid, expected, difference, range);
}

}  // namespace galop
