// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "RaceRecord.h"

namespace galop {

// The history as CSV, one row per race, for a spreadsheet: when, which game
// and race, the card's seed, the first and second horse, every stake with
// its printed odds, what it paid and the true odds the player could see
// when it was placed, the totals staked and paid, the credit around the race,
// and what the stakes with true odds were expected to pay. Races without a
// stake have their row too. Times are UTC in ISO 8601; figures have a fixed
// number of decimals. The file follows RFC 4180, and a text cell that a
// spreadsheet would take for a formula starts with an apostrophe.
QString HistoryCsvHeader();

// Writes the file whole or not at all. False when it could not be written.
bool ExportHistoryCsv(const QString& path, const std::vector<RaceRecord>& races);

// One CSV record's fields, quoted where RFC 4180 asks.
QString CsvRecord(const QStringList& fields);

// Whether a spreadsheet would take a cell for a formula. The export puts an
// apostrophe in front of such a cell, which keeps it text.
bool StartsLikeFormula(QStringView text);

}  // namespace galop
