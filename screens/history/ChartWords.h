// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "HistoryStats.h"

namespace galop {

// A chart's gist for a screen reader, in the player's language: "Credit over
// 12 races: from 100 to 240, highest 260", "Over 40 races: paid 320 against
// 301 expected". Empty when the chart has no points.
QString CreditChartInWords(const std::vector<RunningPoint>& credit);
QString ReturnChartInWords(const std::vector<RunningPoint>& paidAgainstExpected);

}  // namespace galop
