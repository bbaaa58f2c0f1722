#include "HistoryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <bit>

#include "BetSlots.h"
#include "HistoryRows.h"
#include "HistoryStats.h"
#include "LogCategories.h"

namespace galop {

namespace {

// Long enough for another running game to finish writing its race.
constexpr int kBusyTimeoutMs = 10000;
// The most each connection keeps of the file in memory (SQLite's cache_size, in KiB).
constexpr int kCacheKiB = 256;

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

QString NewConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("galop-history-%1").arg(next++);
}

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

}  // namespace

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

HistoryStore::HistoryStore(const QString& path, Notifier notify)
    : path_(path), connection_(NewConnectionName()), notify_(std::move(notify)) {
  Opened opened = Open();
  if (opened == Opened::Damaged) {
    Close();
    const QString aside = MoveAside();
    if (QFileInfo::exists(path_)) {
      Disable({HistoryNotice::Kind::Unreadable, path_},
              QStringLiteral("The race history %1 is damaged and could not be moved aside; "
                             "this game keeps no history. Free the file and start again.")
                  .arg(path_));
      return;
    }
    SayOnce({HistoryNotice::Kind::StartedAfresh, aside},
            QStringLiteral("The race history was damaged or not a database. It was kept as %1 "
                           "and a new history has started.")
                .arg(aside));
    opened = Open();
  }
  switch (opened) {
    case Opened::Ok:
      enabled_ = true;
      return;
    case Opened::Newer:
      Close();
      Disable({HistoryNotice::Kind::Newer, path_},
              QStringLiteral("The race history %1 was written by a newer GALOP; it is left as it "
                             "is and this game keeps no history. Run the newer GALOP to use it.")
                  .arg(path_));
      return;
    case Opened::Foreign:
      Close();
      Disable({HistoryNotice::Kind::Foreign, path_},
              QStringLiteral("%1 is another program's database, not a race history; it is left "
                             "as it is and this game keeps no history. Move it elsewhere to "
                             "keep your races.")
                  .arg(path_));
      return;
    case Opened::Damaged:
    case Opened::Failed:
      break;
  }
  Close();
  Disable({HistoryNotice::Kind::CannotKeep, path_, openProblem_, openDetail_},
          QStringLiteral("The race history %1 cannot be kept: %2 (%3). The game plays on "
                         "without one.")
              .arg(path_, ProblemCause(openProblem_), openDetail_));
}

HistoryStore::~HistoryStore() {
  Close();
}

QString HistoryStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/history.sqlite");
}

HistoryStore::Opened HistoryStore::Open() {
  auto failed = [this](HistoryProblem problem, const QString& detail) {
    openProblem_ = problem;
    openDetail_ = detail;
    return problem == HistoryProblem::Damaged ? Opened::Damaged : Opened::Failed;
  };
  const QFileInfo file(path_);
  if (!QDir().mkpath(file.absolutePath())) {
    // A file where a folder should be, or a folder the game may not write in.
    for (QFileInfo up(file.absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath())) {
      if (up.exists() && !up.isDir())
        return failed(
            HistoryProblem::Other,
            QStringLiteral("%1 is a file where a folder should be").arg(up.absoluteFilePath()));
      if (up.exists()) break;
    }
    return failed(HistoryProblem::Permission,
                  QStringLiteral("the folder %1 cannot be made").arg(file.absolutePath()));
  }
  if (file.exists()) {
    // Never moved aside: it is whole, only not ours to open.
    if (!file.isFile())
      return failed(HistoryProblem::Other, QStringLiteral("it is not a plain file"));
    if (!file.isReadable() || !file.isWritable())
      return failed(HistoryProblem::Permission, QStringLiteral("no permission"));
  }

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (!db.isValid())
    return failed(HistoryProblem::Other,
                  QStringLiteral("the SQLite driver of Qt SQL is missing; install "
                                 "libqt6sql6-sqlite"));
  db.setDatabaseName(path_);
  const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
  // What the file is, read through a read-only connection before anything
  // may write to it: a newer history or another program's file is left byte
  // for byte as it was.
  SchemaFound found;
  if (file.exists() && file.size() > 0) {
    db.setConnectOptions(busy + QStringLiteral(";QSQLITE_OPEN_READONLY"));
    if (!db.open()) return failed(ProblemOf(db.lastError()), db.lastError().text());
    found = InspectSchema(db);
    db.close();
    if (found.error.isValid()) return failed(ProblemOf(found.error), found.error.text());
    if (found.kind == SchemaKind::Newer) return Opened::Newer;
    if (found.kind == SchemaKind::Foreign) return Opened::Foreign;
  }
  db.setConnectOptions(busy);
  if (!db.open()) return failed(ProblemOf(db.lastError()), db.lastError().text());

  QSqlQuery q(db);
  // A race is a few rows and the windows read the history once through:
  // a small page cache serves them, where SQLite's default would grow with
  // a long history to 2 MB on each of the game's connections.
  q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB));
  if (found.kind == SchemaKind::Ours) {
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
      return failed(ProblemOf(q.lastError()), q.lastError().text());
    if (q.value(0).toString() != QStringLiteral("ok"))
      return failed(HistoryProblem::Damaged, q.value(0).toString());
  }
  // The write-ahead log lets two running games read and write side by side,
  // and a killed program leaves every committed race in place. It is turned
  // on once the file is known to be a history of this version, so a failed
  // upgrade leaves the file as it was.
  auto useLog = [&] {
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next())
      return failed(ProblemOf(q.lastError()), q.lastError().text());
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    return Opened::Ok;
  };
  if (found.kind == SchemaKind::Ours && found.version == kSchemaVersion) return useLog();

  // An upgrade takes the write lock, then looks again: another game may
  // have made or upgraded the history meanwhile.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
    return failed(ProblemOf(q.lastError()), q.lastError().text());
  auto rollBack = [&](HistoryProblem problem, const QString& detail) {
    q.exec(QStringLiteral("ROLLBACK"));
    return failed(problem, detail);
  };
  const SchemaFound locked = InspectSchema(db);
  if (locked.error.isValid()) return rollBack(ProblemOf(locked.error), locked.error.text());
  if (locked.kind == SchemaKind::Newer) {
    q.exec(QStringLiteral("ROLLBACK"));
    return Opened::Newer;
  }
  if (locked.kind == SchemaKind::Foreign) {
    q.exec(QStringLiteral("ROLLBACK"));
    return Opened::Foreign;
  }
  if (locked.version < kSchemaVersion) {
    if (const QSqlError error = UpgradeSchema(db, locked.version); error.isValid()) {
      // A table or column already there by another name is SQLite's plain error.
      const HistoryProblem problem = ProblemOf(error);
      return rollBack(problem == HistoryProblem::Other ? HistoryProblem::ConflictingTable : problem,
                      error.text());
    }
  }
  if (!q.exec(QStringLiteral("COMMIT")))
    return rollBack(ProblemOf(q.lastError()), q.lastError().text());
  return useLog();
}

void HistoryStore::SetBusyTimeout(int ms) {
  if (!enabled_) return;
  // PRAGMA takes no bound values; the figure is a number of ours.
  QSqlQuery(Database()).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(std::max(0, ms)));
}

void HistoryStore::Close() {
  if (!QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QString HistoryStore::MoveAside() {
  const QString suffix = QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  // The log files belong to the database; they go with it.
  for (const QString& tail : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFileInfo::exists(path_ + tail)) QFile::rename(path_ + tail, path_ + suffix + tail);
  }
  return path_ + suffix;
}

void HistoryStore::Disable(const HistoryNotice& notice, const QString& message) {
  enabled_ = false;
  SayOnce(notice, message);
}

void HistoryStore::SayOnce(const HistoryNotice& notice, const QString& message) {
  qCWarning(lcHistory).noquote() << message;
  if (notify_) notify_(notice);
}

void HistoryStore::ReadFailed(const QString& what) const {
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
  const std::optional<RunningTotals> gameBefore = ReadTotals(&race.gameId);
  const std::optional<RunningTotals> allBefore = ReadTotals(nullptr);
  if (!gameBefore || !allBefore)
    return fail(QSqlError(QStringLiteral("the figures of the races before could not be read")));
  const RaceLuck luck = LuckOf(race);
  const int run = race.payout > 0 ? gameBefore->payoutRun + 1 : 0;
  const RunningTotals game = gameBefore->With(race, luck, run);
  const RunningTotals all = allBefore->With(race, luck, run);

  q.prepare(QStringLiteral(
      "INSERT INTO races (played_at, game_id, race_number, seed, ratings, odds, places, payout,"
      " credit_before, credit_after, game_n, game_best, game_run, game_longest, game_luck_stakes,"
      " game_expected, game_luck_paid, game_variance, all_n, all_best, all_longest,"
      " all_luck_stakes, all_expected, all_luck_paid, all_variance)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
  for (const RunningTotals* t : {&game, &all}) {
    q.addBindValue(QVariant::fromValue<qint64>(t->races));
    q.addBindValue(QVariant::fromValue<qint64>(t->bestCredit));
    if (t == &game) q.addBindValue(t->payoutRun);
    q.addBindValue(t->longestPayoutRun);
    q.addBindValue(QVariant::fromValue<qint64>(t->luckStakes));
    q.addBindValue(t->expected);
    q.addBindValue(QVariant::fromValue<qint64>(t->luckPaid));
    q.addBindValue(t->variance);
  }
  if (!q.exec()) return fail(q.lastError());
  const qint64 id = q.lastInsertId().toLongLong();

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
    const int oddsSlot = OddsSlotOfBetSlot(s.betSlot);
    q.addBindValue(oddsSlot < 0 ? 0 : race.odds[static_cast<std::size_t>(oddsSlot)]);
    if (!q.exec()) return fail(q.lastError());
  }

  // The stakes' totals by kind of bet and printed odds, of every game and
  // of this one. A win label shows one more than the bet pays.
  QSqlQuery allBets(db);
  allBets.prepare(QStringLiteral(
      "INSERT INTO bet_totals VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT (win, printed_odds) DO UPDATE"
      " SET stakes = stakes + 1, hits = hits + excluded.hits,"
      " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  QSqlQuery gameBets(db);
  gameBets.prepare(
      QStringLiteral("INSERT INTO game_bet_totals VALUES (?, ?, ?, 1, ?, ?, ?)"
                     " ON CONFLICT (game_id, win, printed_odds) DO UPDATE"
                     " SET stakes = stakes + 1, hits = hits + excluded.hits,"
                     " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  for (const StakeRecord& s : race.stakes) {
    const bool win = s.betSlot < kHorses;
    const int printed = PrintedOdds(race.odds, s.betSlot);
    gameBets.addBindValue(QString::fromStdString(race.gameId));
    for (QSqlQuery* bets : {&allBets, &gameBets}) {
      bets->addBindValue(win ? 1 : 0);
      bets->addBindValue(printed);
      bets->addBindValue(s.paid > 0 ? 1 : 0);
      bets->addBindValue(s.stake);
      bets->addBindValue(QVariant::fromValue<qint64>(s.paid));
      if (!bets->exec()) return fail(bets->lastError());
    }
  }
  if (!q.exec(QStringLiteral("COMMIT"))) return fail(q.lastError());
  race.id = id;
  return {};
}

std::vector<RaceRecord> HistoryStore::LoadAll() const {
  return Load(QStringLiteral("ORDER BY id"), {});
}

std::vector<RaceRecord> HistoryStore::LoadPage(std::int64_t beforeId, int count) const {
  return Load(QStringLiteral("WHERE id < ? ORDER BY id DESC LIMIT ?"),
              {QVariant::fromValue<qint64>(beforeId), count});
}

std::optional<RaceRecord> HistoryStore::LoadRace(std::int64_t id) const {
  auto races = Load(QStringLiteral("WHERE id = ?"), {QVariant::fromValue<qint64>(id)});
  if (races.empty()) return std::nullopt;
  return std::move(races.front());
}

RunningTotals HistoryStore::Totals() const {
  return ReadTotals(nullptr).value_or(RunningTotals{});
}

RunningTotals HistoryStore::Totals(const std::string& gameId) const {
  return ReadTotals(&gameId).value_or(RunningTotals{});
}

std::optional<RunningTotals> HistoryStore::ReadTotals(const std::string* gameId) const {
  if (!enabled_) return RunningTotals{};
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  if (gameId) {
    q.prepare(QStringLiteral(
        "SELECT game_n, game_best, game_run, game_longest, game_luck_stakes, game_expected,"
        " game_luck_paid, game_variance FROM races WHERE game_id = ?"
        " ORDER BY game_n DESC LIMIT 1"));
    q.addBindValue(QString::fromStdString(*gameId));
  } else {
    q.prepare(QStringLiteral(
        "SELECT all_n, all_best, 0, all_longest, all_luck_stakes, all_expected, all_luck_paid,"
        " all_variance FROM races ORDER BY all_n DESC LIMIT 1"));
  }
  if (!q.exec()) {
    ReadFailed(q.lastError().text());
    return std::nullopt;
  }
  ReadWorked();
  RunningTotals t;
  if (!q.next()) return t;
  // A hand-edited count below zero counts as none.
  t.races = std::max<qint64>(0, q.value(0).toLongLong());
  t.bestCredit = q.value(1).toLongLong();
  t.payoutRun = q.value(2).toInt();
  t.longestPayoutRun = q.value(3).toInt();
  t.luckStakes = std::max<qint64>(0, q.value(4).toLongLong());
  t.expected = q.value(5).toDouble();
  t.luckPaid = q.value(6).toLongLong();
  t.variance = std::max(0.0, q.value(7).toDouble());
  return t;
}

HistoryStore::KeptFigures HistoryStore::ReadKeptFigures(const std::string* gameId) const {
  KeptFigures kept;
  if (!enabled_) return kept;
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
  while (q.next()) {
    BetTotalRow row;
    row.win = q.value(0).toBool();
    row.printedOdds = q.value(1).toInt();
    row.stakes = q.value(2).toLongLong();
    row.hits = q.value(3).toLongLong();
    row.staked = q.value(4).toLongLong();
    row.paid = q.value(5).toLongLong();
    kept.bets.push_back(row);
  }
  return kept;
}

std::vector<HistoryStore::CurveRow> HistoryStore::ReadGameCurve(const std::string& gameId,
                                                                int maxPoints) const {
  if (!enabled_) return {};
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

std::vector<HistoryStore::CurveRow> HistoryStore::ReadAllCurve(int maxPoints) const {
  if (!enabled_) return {};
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
                                                            const QVariantList& values) const {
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
  while (q.next()) {
    CurveRow row;
    row.n = q.value(0).toLongLong();
    row.creditBefore = q.value(1).toLongLong();
    row.creditAfter = q.value(2).toLongLong();
    row.luckPaid = q.value(3).toLongLong();
    row.expected = q.value(4).toDouble();
    rows.push_back(row);
  }
  return rows;
}

QSqlDatabase HistoryStore::Database() const {
  return QSqlDatabase::database(connection_, false);
}

std::vector<RaceRecord> HistoryStore::Load(const QString& selection,
                                           const QVariantList& values) const {
  if (!enabled_) return {};
  // One snapshot for both tables, so a race another game adds meanwhile
  // arrives whole or not at all.
  const Snapshot snapshot(Database());
  ReadRaces read = ReadRaceRows(Database(), selection, values);
  if (read.Failed()) {
    ReadFailed(read.error.text());
    return {};
  }
  ReadWorked();
  if (read.skipped > 0 && !skippedRowsSaid_) {
    skippedRowsSaid_ = true;
    qCWarning(lcHistory).noquote()
        << QStringLiteral(
               "The race history %1 holds %2 rows that no game could have written "
               "(edited by hand?); they are left out.")
               .arg(path_)
               .arg(read.skipped);
  }
  return std::move(read.races);
}

bool HistoryStore::Clear() {
  if (!enabled_) return false;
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
