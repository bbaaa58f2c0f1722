#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "RaceRecord.h"

namespace galop {

// The history as CSV, one row per stake, for a spreadsheet: when, which game
// and race, the card's seed, the bet and its printed odds, the stake, the
// true odds the player could see (empty when they were not ready), what it
// paid, the first and second horse and the credit around the race. Races
// without a stake have no row. Times are UTC in ISO 8601.
QString HistoryCsvHeader();

// Writes the file whole or not at all. False when it could not be written.
bool ExportHistoryCsv(const QString& path, const std::vector<RaceRecord>& races);

// Reads such a file back into races with their stakes (places other than the
// first two are not in the file). Nothing when the file is not one of ours.
std::optional<std::vector<RaceRecord>> ReadHistoryCsv(const QString& path);

}  // namespace galop
