// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "RaceRecord.h"
#include "RunningTotals.h"

namespace galop {

// What a race adds to the history besides its own row and stakes, written
// the same way when a race is kept and when an upgrade works it out for the
// races an older history kept.

// The races table's columns of the running figures, of the race's game and
// of every game, in the order BindRunningTotals binds them.
QString RunningTotalsColumns();
void BindRunningTotals(QSqlQuery& query, const RunningTotals& game, const RunningTotals& all);

// Adds the race's stakes to the stakes' totals by kind of bet and printed
// odds, of every game and of the race's game.
QSqlError AddBetTotals(const QSqlDatabase& db, const RaceRecord& race);

}  // namespace galop
