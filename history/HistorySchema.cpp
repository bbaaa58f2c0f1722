// SPDX-License-Identifier: MIT
#include "sql/HistorySchema.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <map>
#include <string>

#include "BetSlots.h"
#include "HistoryStats.h"
#include "RunningTotals.h"
#include "sql/HistoryRows.h"
#include "sql/RaceRows.h"

namespace galop {

namespace {

// Each step takes the schema from one version to the next; step i leaves
// version i + 1. A later version adds its step here and never edits an old one.
const char* const kVersion1[] = {
    "CREATE TABLE races ("
    " id INTEGER PRIMARY KEY,"
    " played_at INTEGER NOT NULL,"
    " game_id TEXT NOT NULL,"
    " race_number INTEGER NOT NULL,"
    " seed INTEGER NOT NULL,"
    " ratings TEXT NOT NULL,"
    " odds TEXT NOT NULL,"
    " places TEXT NOT NULL,"
    " payout INTEGER NOT NULL,"
    " credit_before INTEGER NOT NULL,"
    " credit_after INTEGER NOT NULL)",
    "CREATE INDEX races_by_game ON races(game_id)",
    "CREATE TABLE stakes ("
    " race_id INTEGER NOT NULL REFERENCES races(id) ON DELETE CASCADE,"
    " bet_slot INTEGER NOT NULL,"
    " stake INTEGER NOT NULL,"
    " true_odds_ready INTEGER NOT NULL,"
    " hit_rate REAL,"
    " return_per_10 REAL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (race_id, bet_slot))",
    nullptr};
// Each stake keeps its bet's stored odds beside it, so the figures are summed
// by the database without reading every race's card.
const char* const kVersion2[] = {"ALTER TABLE stakes ADD COLUMN odds INTEGER NOT NULL DEFAULT 0",
                                 nullptr};
// Each race keeps the running figures of its game and of every game up to
// it, and the stakes' totals by kind of bet and printed odds are kept as they
// are written, so the statistics read a few rows whatever the history's
// length.
const char* const kVersion3[] = {
    "ALTER TABLE races ADD COLUMN game_n INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_best INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_run INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_longest INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_luck_stakes INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_expected REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_luck_paid INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN game_variance REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_n INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_best INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_longest INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_luck_stakes INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_expected REAL NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_luck_paid INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE races ADD COLUMN all_variance REAL NOT NULL DEFAULT 0",
    "CREATE INDEX races_by_game_n ON races(game_id, game_n)",
    "CREATE INDEX races_by_n ON races(all_n)",
    // printed_odds: the number on the bet's odds label (PrintedOdds).
    "CREATE TABLE bet_totals ("
    " win INTEGER NOT NULL,"
    " printed_odds INTEGER NOT NULL,"
    " stakes INTEGER NOT NULL,"
    " hits INTEGER NOT NULL,"
    " staked INTEGER NOT NULL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (win, printed_odds))",
    "CREATE TABLE game_bet_totals ("
    " game_id TEXT NOT NULL,"
    " win INTEGER NOT NULL,"
    " printed_odds INTEGER NOT NULL,"
    " stakes INTEGER NOT NULL,"
    " hits INTEGER NOT NULL,"
    " staked INTEGER NOT NULL,"
    " paid INTEGER NOT NULL,"
    " PRIMARY KEY (game_id, win, printed_odds))",
    nullptr};

// The rows each step's new columns and tables get from the races already
// kept, worked out in C++ by the rules that write a new race.
using Fill = QSqlError (*)(const QSqlDatabase& db);

QSqlError Run(QSqlQuery& q) {
  return q.exec() ? QSqlError() : q.lastError();
}

// Each stake learns its bet's odds from its race's card.
QSqlError FillStakeOdds(const QSqlDatabase& db) {
  const ReadRaces read = ReadRaceRows(db, QStringLiteral("ORDER BY id"), {});
  if (read.Failed()) return read.error;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE stakes SET odds = ? WHERE race_id = ? AND bet_slot = ?"));
  for (const RaceRecord& race : read.races) {
    for (const StakeRecord& s : race.stakes) {
      q.addBindValue(OddsMultiplier(race.odds, s.betSlot));
      q.addBindValue(QVariant::fromValue<qint64>(race.id));
      q.addBindValue(s.betSlot);
      if (QSqlError e = Run(q); e.isValid()) return e;
    }
  }
  return {};
}

// Every race's running figures, as if each had been written by this
// program in the order it was kept, and the stakes' totals.
QSqlError FillRunningTotals(const QSqlDatabase& db) {
  const ReadRaces read = ReadRaceRows(db, QStringLiteral("ORDER BY id"), {});
  if (read.Failed()) return read.error;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE races SET (%1) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " WHERE id = ?")
                .arg(RunningTotalsColumns()));
  std::map<std::string, RunningTotals> games;
  RunningTotals all;
  for (const RaceRecord& race : read.races) {
    RunningTotals& game = games[race.gameId];
    const RaceLuck luck = LuckOf(race);
    const int run = game.RunAfter(race);
    game = game.With(race, luck, run);
    all = all.With(race, luck, run);
    BindRunningTotals(q, game, all);
    q.addBindValue(QVariant::fromValue<qint64>(race.id));
    if (QSqlError e = Run(q); e.isValid()) return e;
    if (QSqlError e = AddBetTotals(db, race); e.isValid()) return e;
  }
  return {};
}

// The file carries the game's mark, by which it is known as a history
// whatever tables another program may name alike.
const char* const kVersion4[] = {nullptr};
QSqlError SetMark(const QSqlDatabase& db) {
  QSqlQuery q(db);
  // PRAGMA takes no bound values; the mark is our own constant.
  return q.exec(QStringLiteral("PRAGMA application_id=%1").arg(kHistoryMark)) ? QSqlError()
                                                                              : q.lastError();
}

// A race is kept once: its game and its number in that game name it. Two
// games that added one journal's races at the same moment may have kept a
// race twice before the key; the first copy kept stays, and the figures are
// worked out again without the others.
const char* const kVersion5[] = {nullptr};
QSqlError KeepEachRaceOnce(const QSqlDatabase& db) {
  const QString copies = QStringLiteral(
      "SELECT id FROM races r WHERE EXISTS (SELECT 1 FROM races k WHERE k.game_id = r.game_id"
      " AND k.race_number = r.race_number AND k.id < r.id)");
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT count(*) FROM (%1)").arg(copies)) || !q.next())
    return q.lastError();
  const bool copied = q.value(0).toLongLong() > 0;
  q.finish();
  if (copied) {
    const QString merge[] = {
        QStringLiteral("DELETE FROM stakes WHERE race_id IN (%1)").arg(copies),
        QStringLiteral("DELETE FROM races WHERE id IN (%1)").arg(copies),
        QStringLiteral("UPDATE races SET (%1) = (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
            .arg(RunningTotalsColumns()),
        QStringLiteral("DELETE FROM bet_totals"), QStringLiteral("DELETE FROM game_bet_totals")};
    for (const QString& sql : merge)
      if (!q.exec(sql)) return q.lastError();
    if (QSqlError e = FillRunningTotals(db); e.isValid()) return e;
  }
  if (!q.exec(QStringLiteral("CREATE UNIQUE INDEX races_once ON races(game_id, race_number)")))
    return q.lastError();
  return {};
}

struct Step {
  const char* const* statements;
  Fill fill;  // null: nothing to work out
};
const Step kSteps[] = {{kVersion1, nullptr},
                       {kVersion2, FillStakeOdds},
                       {kVersion3, FillRunningTotals},
                       {kVersion4, SetMark},
                       {kVersion5, KeepEachRaceOnce}};
static_assert(std::size(kSteps) == kHistorySchemaVersion);
// The last version whose histories were written without the mark.
constexpr int kLastUnmarkedVersion = 3;

// The columns of `table`, in order, as SQLite describes them.
QStringList ColumnsOf(const QSqlDatabase& db, const QString& table) {
  QStringList columns;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // PRAGMA takes no bound values; the name is one of ours.
  if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) return columns;
  while (q.next())
    columns << q.value(1).toString() + u' ' + q.value(2).toString() + u' ' + q.value(5).toString();
  return columns;
}

// Whether the races and stakes of an unmarked file are those the game wrote
// at `version`: the same columns, of the same types and keys, made afresh by
// the steps in a database of their own in memory.
bool ShapedLikeVersion(const QSqlDatabase& db, int version) {
  static std::atomic<int> next{0};
  const QString name = QStringLiteral("galop-history-shape-%1").arg(next++);
  bool same = false;
  {
    QSqlDatabase shape = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    shape.setDatabaseName(QStringLiteral(":memory:"));
    if (shape.open()) {
      QSqlQuery q(shape);
      bool made = true;
      for (int v = 0; v < version && made; ++v)
        for (const char* const* sql = kSteps[v].statements; *sql && made; ++sql)
          made = q.exec(QString::fromUtf8(*sql));
      same = made;
      for (const QString& table : {QStringLiteral("races"), QStringLiteral("stakes")})
        same = same && ColumnsOf(shape, table) == ColumnsOf(db, table);
    }
  }
  QSqlDatabase::removeDatabase(name);
  return same;
}

}  // namespace

SchemaFound InspectSchema(const QSqlDatabase& db) {
  SchemaFound found;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
    found.error = q.lastError();
    return found;
  }
  found.version = q.value(0).toInt();
  if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next()) {
    found.error = q.lastError();
    return found;
  }
  const qint64 mark = q.value(0).toLongLong();
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
    found.error = q.lastError();
    return found;
  }
  QStringList tables;
  while (q.next()) tables << q.value(0).toString();
  q.finish();
  if (mark == kHistoryMark) {
    found.kind = found.version > kHistorySchemaVersion ? SchemaKind::Newer : SchemaKind::Ours;
  } else if (mark == 0 && tables.isEmpty() && found.version == 0) {
    found.kind = SchemaKind::Empty;
  } else if (mark == 0 && found.version >= 1 && found.version <= kLastUnmarkedVersion &&
             ShapedLikeVersion(db, found.version)) {
    // A history from before the mark; its next upgrade marks it.
    found.kind = SchemaKind::Ours;
  } else {
    found.kind = SchemaKind::Foreign;
  }
  return found;
}

QSqlError UpgradeSchema(const QSqlDatabase& db, int fromVersion) {
  QSqlQuery q(db);
  for (int v = fromVersion; v < kHistorySchemaVersion; ++v) {
    const Step& step = kSteps[v];
    for (const char* const* sql = step.statements; *sql; ++sql)
      if (!q.exec(QString::fromUtf8(*sql))) return q.lastError();
    if (step.fill)
      if (QSqlError e = step.fill(db); e.isValid()) return e;
  }
  // PRAGMA takes no bound values; the version is our own constant.
  if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kHistorySchemaVersion)))
    return q.lastError();
  return {};
}

}  // namespace galop
