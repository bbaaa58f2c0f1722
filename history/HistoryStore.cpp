// SPDX-License-Identifier: MIT
#include "HistoryStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <climits>

#include "BetSlots.h"
#include "LogCategories.h"
#include "sql/HistoryRows.h"
#include "sql/RaceRows.h"
#include "sql/SqlProblem.h"

namespace galop {

namespace {

// Begins a read that sees one state of the file, ended when it goes.
class Snapshot {
 public:
  explicit Snapshot(const QSqlDatabase& db) : db_(db) {
    QSqlQuery(db_).exec(QStringLiteral("BEGIN"));
  }
  ~Snapshot() { QSqlQuery(db_).exec(QStringLiteral("COMMIT")); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

 private:
  QSqlDatabase db_;
};

// The row of the race of the same game and number, if one is kept.
struct KeptRace {
  std::optional<qint64> id;
  QSqlError error;
};
KeptRace FindKept(const QSqlDatabase& db, const RaceRecord& race) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT id FROM races WHERE game_id = ? AND race_number = ?"));
  q.addBindValue(QString::fromStdString(race.gameId));
  q.addBindValue(race.raceNumber);
  if (!q.exec()) return {std::nullopt, q.lastError()};
  if (!q.next()) return {};
  return {q.value(0).toLongLong(), {}};
}

// The race's id is the store's own choice, one past the last, whatever
// shape an edited table has been given.
QSqlError NextRaceId(const QSqlDatabase& db, qint64& id) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT MAX(id) FROM races WHERE typeof(id) = 'integer'")) ||
      !q.next())
    return q.lastError();
  id = std::max<qint64>(0, q.value(0).toLongLong()) + 1;
  if (id > kMostCount)
    return QSqlError(QStringLiteral("the races' ids are used up (edited by hand?)"));
  return {};
}

}  // namespace

void HistoryStore::ReadFailed(const QString& what) {
  if (readFailureSaid_) return;
  readFailureSaid_ = true;
  qCWarning(lcHistory).noquote() << "The race history could not be read:" << what;
}

WriteResult HistoryStore::Record(RaceRecord& race) {
  if (!enabled_) return {HistoryProblem::Other, QStringLiteral("no history is kept")};
  QSqlDatabase db = Database();
  QSqlQuery q(db);
  auto fail = [&](const QSqlError& error) {
    q.exec(QStringLiteral("ROLLBACK"));
    return Failure(error);
  };
  // IMMEDIATE takes the write lock at once, so a second game waits its turn
  // here under the busy timeout instead of failing half way. The running
  // figures before this race are read under the same lock, so two games
  // writing at once each add to the other's last race.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(q.lastError());
  // A race kept already, by another game adding the same journal or by a
  // write that went in before it could be told, is not kept again: looked
  // for under the same lock, so no other game can add it meanwhile.
  const KeptRace kept = FindKept(db, race);
  if (kept.error.isValid()) return fail(kept.error);
  if (kept.id) {
    race.id = *kept.id;
    q.exec(QStringLiteral("ROLLBACK"));
    return {};
  }
  const std::optional<RunningTotals> gameBefore = ReadTotals(&race.gameId);
  const std::optional<RunningTotals> allBefore = ReadTotals(nullptr);
  if (!gameBefore || !allBefore)
    return fail(QSqlError(QStringLiteral("the figures of the races before could not be read")));
  const RaceLuck luck = LuckOf(race);
  const int run = gameBefore->RunAfter(race);
  const RunningTotals game = gameBefore->With(race, luck, run);
  const RunningTotals all = allBefore->With(race, luck, run);
  qint64 id = 0;
  if (const QSqlError error = NextRaceId(db, id); error.isValid()) return fail(error);

  q.prepare(QStringLiteral("INSERT INTO races (id, played_at, game_id, race_number, seed, ratings,"
                           " odds, places, payout, credit_before, credit_after, %1)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                           " ?, ?, ?, ?, ?)")
                .arg(RunningTotalsColumns()));
  q.addBindValue(QVariant::fromValue<qint64>(id));
  q.addBindValue(QVariant::fromValue<qint64>(race.playedAtMs));
  q.addBindValue(QString::fromStdString(race.gameId));
  q.addBindValue(race.raceNumber);
  q.addBindValue(QVariant::fromValue<qint64>(std::bit_cast<qint64>(race.seed)));
  q.addBindValue(JoinNumbers(race.ratings));
  q.addBindValue(JoinNumbers(race.odds));
  q.addBindValue(JoinNumbers(race.places));
  q.addBindValue(QVariant::fromValue<qint64>(race.payout));
  q.addBindValue(QVariant::fromValue<qint64>(race.creditBefore));
  q.addBindValue(QVariant::fromValue<qint64>(race.creditAfter));
  BindRunningTotals(q, game, all);
  if (!q.exec()) return fail(q.lastError());

  q.prepare(QStringLiteral(
      "INSERT INTO stakes (race_id, bet_slot, stake, true_odds_ready, hit_rate, return_per_10,"
      " paid, odds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const StakeRecord& s : race.stakes) {
    q.addBindValue(QVariant::fromValue<qint64>(id));
    q.addBindValue(s.betSlot);
    q.addBindValue(s.stake);
    q.addBindValue(s.trueOddsReady ? 1 : 0);
    q.addBindValue(s.trueOddsReady ? QVariant(s.hitRate) : QVariant());
    q.addBindValue(s.trueOddsReady ? QVariant(s.returnPer10) : QVariant());
    q.addBindValue(QVariant::fromValue<qint64>(s.paid));
    q.addBindValue(OddsMultiplier(race.odds, s.betSlot));
    if (!q.exec()) return fail(q.lastError());
  }

  if (const QSqlError error = AddBetTotals(db, race); error.isValid()) return fail(error);
  if (!q.exec(QStringLiteral("COMMIT"))) return fail(q.lastError());
  race.id = id;
  // The log's races go into the file now, not once it has grown to SQLite's
  // threshold: on a small disk the log would fill it first. Passive: a
  // reader's snapshot is left alone, and taken in at the next race.
  q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
  return {};
}

std::vector<RaceRecord> HistoryStore::LoadAll() {
  return Load(QStringLiteral("ORDER BY id"), {});
}

std::vector<RaceRecord> HistoryStore::LoadPage(std::int64_t beforeId, int count) {
  return Load(QStringLiteral("WHERE id < ? ORDER BY id DESC LIMIT ?"),
              {QVariant::fromValue<qint64>(beforeId), count});
}

std::optional<RaceRecord> HistoryStore::LoadRace(std::int64_t id) {
  auto races = Load(QStringLiteral("WHERE id = ?"), {QVariant::fromValue<qint64>(id)});
  if (races.empty()) return std::nullopt;
  return std::move(races.front());
}

RunningTotals HistoryStore::Totals() {
  return ReadTotals(nullptr).value_or(RunningTotals{});
}

RunningTotals HistoryStore::Totals(const std::string& gameId) {
  return ReadTotals(&gameId).value_or(RunningTotals{});
}

std::optional<RunningTotals> HistoryStore::ReadTotals(const std::string* gameId) {
  if (!Ready()) return RunningTotals{};
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  // The last race's figures, found by its count; a row edited out of range
  // is passed over for the one before it.
  const QString counted = QStringLiteral(
      " typeof(%1) = 'integer' AND %1 BETWEEN 1 AND %2"
      " ORDER BY %1 DESC LIMIT 16");
  if (gameId) {
    q.prepare(
        QStringLiteral(
            "SELECT game_n, game_best, game_run, game_longest, game_luck_stakes,"
            " game_expected, game_luck_paid, game_variance FROM races WHERE game_id = ? AND") +
        counted.arg(QStringLiteral("game_n")).arg(kMostCount));
    q.addBindValue(QString::fromStdString(*gameId));
  } else {
    q.prepare(
        QStringLiteral("SELECT all_n, all_best, 0, all_longest, all_luck_stakes, all_expected,"
                       " all_luck_paid, all_variance FROM races WHERE") +
        counted.arg(QStringLiteral("all_n")).arg(kMostCount));
  }
  if (!q.exec()) {
    ReadFailed(q.lastError().text());
    return std::nullopt;
  }
  ReadWorked();
  std::int64_t passedOver = 0;
  while (q.next()) {
    const auto races = CountIn(q.value(0));
    const auto best = WholeIn(q.value(1));
    const auto run = CountIn(q.value(2));
    const auto longest = CountIn(q.value(3));
    const auto luckStakes = CountIn(q.value(4));
    const auto expected = RealIn(q.value(5));
    const auto luckPaid = WholeIn(q.value(6));
    const auto variance = RealIn(q.value(7));
    if (!races || !best || !run || *run > INT_MAX || !longest || *longest > INT_MAX ||
        !luckStakes || !expected || !luckPaid || !variance || *variance < 0) {
      ++passedOver;
      continue;
    }
    RowsLeftOut(passedOver);
    RunningTotals t;
    t.races = *races;
    t.bestCredit = *best;
    t.payoutRun = static_cast<int>(*run);
    t.longestPayoutRun = static_cast<int>(*longest);
    t.luckStakes = *luckStakes;
    t.expected = *expected;
    t.luckPaid = *luckPaid;
    t.variance = *variance;
    return t;
  }
  RowsLeftOut(passedOver);
  return RunningTotals{};
}

HistoryStore::KeptFigures HistoryStore::ReadKeptFigures(const std::string* gameId) {
  KeptFigures kept;
  if (!Ready()) return kept;
  const Snapshot snapshot(Database());
  kept.totals = ReadTotals(gameId).value_or(RunningTotals{});
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  if (gameId) {
    q.prepare(
        QStringLiteral("SELECT win, printed_odds, stakes, hits, staked, paid"
                       " FROM game_bet_totals WHERE game_id = ?"));
    q.addBindValue(QString::fromStdString(*gameId));
  } else {
    q.prepare(
        QStringLiteral("SELECT win, printed_odds, stakes, hits, staked, paid"
                       " FROM bet_totals"));
  }
  if (!q.exec()) {
    ReadFailed(q.lastError().text());
    return kept;
  }
  std::int64_t leftOut = 0;
  while (q.next()) {
    const auto win = CountIn(q.value(0));
    const auto printed = CountIn(q.value(1));
    const auto stakes = CountIn(q.value(2));
    const auto hits = CountIn(q.value(3));
    const auto staked = CountIn(q.value(4));
    const auto paid = CountIn(q.value(5));
    if (!win || *win > 1 || !printed || *printed > INT_MAX || !stakes || !hits || *hits > *stakes ||
        !staked || !paid) {
      ++leftOut;
      continue;
    }
    BetTotalRow row;
    row.win = *win == 1;
    row.printedOdds = static_cast<int>(*printed);
    row.stakes = *stakes;
    row.hits = *hits;
    row.staked = *staked;
    row.paid = *paid;
    kept.bets.push_back(row);
  }
  RowsLeftOut(leftOut);
  return kept;
}

std::vector<HistoryStore::CurveRow> HistoryStore::ReadGameCurve(const std::string& gameId,
                                                                int maxPoints) {
  if (!Ready()) return {};
  const Snapshot snapshot(Database());
  // Every step-th race of the game, and its first and last, each found by
  // its number in the game.
  const qint64 total = Totals(gameId).races;
  const qint64 step = std::max<qint64>(1, total / std::max(1, maxPoints - 1));
  return ReadCurve(
      QStringLiteral("WITH RECURSIVE steps(n) AS (SELECT ? UNION ALL"
                     " SELECT n + ? FROM steps WHERE n + ? <= ?),"
                     " wanted(n) AS (SELECT 1 UNION SELECT ? UNION SELECT n FROM steps)"),
      QStringLiteral("r.game_id = ? AND r.game_n = wanted.n"),
      {step, step, step, total, total, QString::fromStdString(gameId)});
}

std::vector<HistoryStore::CurveRow> HistoryStore::ReadAllCurve(int maxPoints) {
  if (!Ready()) return {};
  const Snapshot snapshot(Database());
  // The races in buckets of equal size, each shown by its last race, whose
  // running totals are the bucket's point.
  const qint64 total = Totals().races;
  const qint64 buckets = std::max(1, maxPoints);
  const qint64 size = std::max<qint64>(1, (total + buckets - 1) / buckets);
  return ReadCurve(QStringLiteral("WITH RECURSIVE ends(n) AS (SELECT ? UNION ALL"
                                  " SELECT n + ? FROM ends WHERE n + ? < ?),"
                                  " wanted(n) AS (SELECT n FROM ends UNION SELECT ?)"),
                   QStringLiteral("r.all_n = wanted.n"), {size, size, size, total, total});
}

std::vector<HistoryStore::CurveRow> HistoryStore::ReadCurve(const QString& wanted,
                                                            const QString& join,
                                                            const QVariantList& values) {
  std::vector<CurveRow> rows;
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  q.prepare(wanted +
            QStringLiteral(" SELECT wanted.n, r.credit_before, r.credit_after, r.all_luck_paid,"
                           " r.all_expected FROM wanted JOIN races r ON ") +
            join + QStringLiteral(" ORDER BY wanted.n"));
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    ReadFailed(q.lastError().text());
    return rows;
  }
  std::int64_t leftOut = 0;
  while (q.next()) {
    const auto n = CountIn(q.value(0));
    const auto before = WholeIn(q.value(1));
    const auto after = WholeIn(q.value(2));
    const auto luckPaid = WholeIn(q.value(3));
    const auto expected = RealIn(q.value(4));
    if (!n || !before || !after || !luckPaid || !expected) {
      ++leftOut;
      continue;
    }
    rows.push_back({*n, *before, *after, *luckPaid, *expected});
  }
  RowsLeftOut(leftOut);
  return rows;
}

QSqlDatabase HistoryStore::Database() const {
  return QSqlDatabase::database(connection_, false);
}

std::vector<RaceRecord> HistoryStore::Load(const QString& selection, const QVariantList& values) {
  if (!Ready()) return {};
  // One snapshot for both tables, so a race another game adds meanwhile
  // arrives whole or not at all.
  const Snapshot snapshot(Database());
  ReadRaces read = ReadRaceRows(Database(), selection, values);
  if (read.Failed()) {
    ReadFailed(read.error.text());
    return {};
  }
  ReadWorked();
  RowsLeftOut(read.skipped);
  return std::move(read.races);
}

void HistoryStore::RowsLeftOut(std::int64_t count) {
  if (count <= 0 || skippedRowsSaid_) return;
  skippedRowsSaid_ = true;
  qCWarning(lcHistory).noquote()
      << QStringLiteral(
             "The race history %1 holds %2 rows that no game could have written (edited by "
             "hand?); they are left out.")
             .arg(path_)
             .arg(count);
}

bool HistoryStore::Contains(const RaceRecord& race) {
  if (!Ready()) return false;
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT 1 FROM races WHERE game_id = ? AND race_number = ? LIMIT 1"));
  q.addBindValue(QString::fromStdString(race.gameId));
  q.addBindValue(race.raceNumber);
  return q.exec() && q.next();
}

bool HistoryStore::Clear() {
  if (!Ready()) return false;
  QSqlQuery q(Database());
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  if (!q.exec(QStringLiteral("DELETE FROM stakes")) ||
      !q.exec(QStringLiteral("DELETE FROM races")) ||
      !q.exec(QStringLiteral("DELETE FROM bet_totals")) ||
      !q.exec(QStringLiteral("DELETE FROM game_bet_totals"))) {
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return q.exec(QStringLiteral("COMMIT"));
}

}  // namespace galop
