// SPDX-License-Identifier: MIT
#include "HistoryProblem.h"

#include "sql/SqlProblem.h"

namespace galop {

HistoryProblem ProblemOf(const QSqlError& error) {
  // SQLite's primary result codes, in the low byte of an extended one.
  switch (error.nativeErrorCode().toInt() & 0xff) {
    case 3:   // SQLITE_PERM
    case 8:   // SQLITE_READONLY
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
      return HistoryProblem::Permission;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return HistoryProblem::Busy;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return HistoryProblem::Damaged;
    case 13:  // SQLITE_FULL
      return HistoryProblem::DiskFull;
    default:
      return HistoryProblem::Other;
  }
}

WriteResult Failure(const QSqlError& error) {
  return {ProblemOf(error), error.text()};
}

QString ProblemCause(HistoryProblem problem) {
  switch (problem) {
    case HistoryProblem::None:
      return {};
    case HistoryProblem::Busy:
      return QStringLiteral("another program holds the file locked");
    case HistoryProblem::DiskFull:
      return QStringLiteral("the disk is full; free some space");
    case HistoryProblem::Permission:
      return QStringLiteral(
          "the game may not read or write the file or its folder; make them "
          "readable and writable by you");
    case HistoryProblem::Damaged:
      return QStringLiteral("the file is damaged");
    case HistoryProblem::ConflictingTable:
      return QStringLiteral(
          "the file holds a table the game did not expect; move the file "
          "elsewhere and a new history starts");
    case HistoryProblem::Other:
      break;
  }
  return QStringLiteral("the file could not be used as a history");
}

}  // namespace galop
