// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

#include "RaceRecord.h"

namespace galop {

// The races table's number lists ("3,5,2,...") as the history keeps them.
QString JoinNumbers(const int* values, std::size_t count);
template <std::size_t N>
QString JoinNumbers(const std::array<int, N>& values) {
  return JoinNumbers(values.data(), N);
}

// A figure read back from the file, where only figures in range count: a
// count from 0 to 2^53, a whole number or a finite real within 2^53 either
// side of 0. Anything else (text, a blob, a number out of range) was not
// written by the game and is left out.
inline constexpr std::int64_t kMostCount = std::int64_t{1} << 53;
std::optional<std::int64_t> CountIn(const QVariant& value);
std::optional<std::int64_t> WholeIn(const QVariant& value);
std::optional<double> RealIn(const QVariant& value);

// Races read from the history's tables, each with its stakes, in the order
// `selection` (the end of a SELECT on races: WHERE, ORDER BY, LIMIT) gives.
// A file is input like any other: a race or stake that cannot be one of the
// game's (a list of the wrong length, a bet slot with no bet, a stake of
// nothing) is left out and counted in `skipped`.
struct ReadRaces {
  std::vector<RaceRecord> races;
  std::int64_t skipped = 0;
  QSqlError error;  // valid when the reading failed
  bool Failed() const { return error.isValid(); }
};
ReadRaces ReadRaceRows(const QSqlDatabase& db, const QString& selection,
                       const QVariantList& values);

}  // namespace galop
