#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "RaceRecord.h"

namespace galop {

// The races table's number lists ("3,5,2,...") as the history keeps them.
QString JoinNumbers(const int* values, std::size_t count);
template <std::size_t N>
QString JoinNumbers(const std::array<int, N>& values) {
  return JoinNumbers(values.data(), N);
}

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
