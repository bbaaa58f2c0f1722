// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlError>

#include "HistoryProblem.h"

namespace galop {

// The problem SQLite's error code names.
HistoryProblem ProblemOf(const QSqlError& error);
// A write that failed with `error`.
WriteResult Failure(const QSqlError& error);

}  // namespace galop
