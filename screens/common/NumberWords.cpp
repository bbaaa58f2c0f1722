// SPDX-License-Identifier: MIT
#include "NumberWords.h"

#include <QLocale>
#include <cmath>

namespace galop {

QString WholeText(long long value) {
  return QLocale().toString(value);
}

QString DecimalText(double value, int decimals) {
  return QLocale().toString(value, 'f', decimals);
}

QString PercentText(double share, int decimals) {
  const QLocale locale;
  return locale.toString(100.0 * share, 'f', decimals) + locale.percent();
}

QString SignedDecimalText(double value, int decimals) {
  const QLocale locale;
  const QString magnitude = locale.toString(std::abs(value), 'f', decimals);
  // A difference that rounds to nothing has no sign to speak of.
  const bool negative = value < 0 && magnitude != locale.toString(0.0, 'f', decimals);
  return (negative ? locale.negativeSign() : locale.positiveSign()) + magnitude;
}

}  // namespace galop
