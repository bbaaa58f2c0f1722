// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace galop::test {

// The tables of the history's first version, as that program made them.
inline constexpr const char* kFirstVersionTables[] = {
    "CREATE TABLE races (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
    " game_id TEXT NOT NULL, race_number INTEGER NOT NULL, seed INTEGER NOT NULL,"
    " ratings TEXT NOT NULL, odds TEXT NOT NULL, places TEXT NOT NULL,"
    " payout INTEGER NOT NULL, credit_before INTEGER NOT NULL,"
    " credit_after INTEGER NOT NULL)",
    "CREATE INDEX races_by_game ON races(game_id)",
    "CREATE TABLE stakes (race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,"
    " bet_slot INTEGER NOT NULL, stake INTEGER NOT NULL, true_odds_ready INTEGER NOT NULL,"
    " hit_rate REAL, return_per_10 REAL, paid INTEGER NOT NULL,"
    " PRIMARY KEY (race_id, bet_slot))"};

// What the second version added: each stake's odds.
inline constexpr const char* kSecondVersionStep =
    "ALTER TABLE stakes ADD COLUMN odds INTEGER NOT NULL DEFAULT 0";

// Makes the tables of `version` (1 or 2) in an open database; false when
// SQLite refused a statement.
inline bool MakeOldHistory(const QSqlDatabase& db, int version) {
  QSqlQuery q(db);
  for (const char* sql : kFirstVersionTables)
    if (!q.exec(QString::fromLatin1(sql))) return false;
  if (version >= 2 && !q.exec(QString::fromLatin1(kSecondVersionStep))) return false;
  return q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

}  // namespace galop::test
