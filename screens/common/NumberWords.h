// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace galop {

// Figures as the player's language writes them (QLocale's default, which
// follows the language the game shows): group separators, the decimal sign
// and the percent sign. The two screens' own captions are not written here.
QString WholeText(long long value);
QString DecimalText(double value, int decimals = 1);
// A share 0..1 as a percentage, with one decimal unless told: "41.2%".
QString PercentText(double share, int decimals = 1);
// A difference with its sign, "+12.5" or "-3.0".
QString SignedDecimalText(double value, int decimals = 1);

}  // namespace galop
