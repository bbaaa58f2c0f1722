#include "HistoryStore.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>

#include "BetSlots.h"
#include "HistoryRows.h"
#include "HistoryStats.h"
#include "LogCategories.h"

namespace galop {

namespace {

// The most each connection keeps of the file in memory (SQLite's cache_size, in KiB).
constexpr int kCacheKiB = 256;
// What the write-ahead log is cut back to once its races are in the file, so
// that a long game on a small disk keeps every race (SQLite's
// journal_size_limit, in bytes).
constexpr int kLogLimitBytes = 64 * 1024;
// Below this much room the disk counts as full, whatever SQLite called it.
constexpr qint64 kNoRoomBytes = 64 * 1024;
// How long one reading of the windows may take before SQLite ends it, so
// that no edited file can hold up the game.
constexpr qint64 kReadingLimitMs = 1000;
// SQLite's steps between two looks at the reading's time.
constexpr int kStepsBetweenLooks = 10000;

qint64 SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// SQLite's progress handler: a non-zero answer ends the running statement.
int PastReadingLimit(void* deadlineMs) {
  return SteadyMs() > *static_cast<const std::int64_t*>(deadlineMs) ? 1 : 0;
}

// Whether the disk that holds `path` (or would) has no room left.
bool NoRoomAt(const QString& path) {
  QFileInfo at(path);
  while (!at.exists() && !at.isRoot()) at = QFileInfo(at.absolutePath());
  const QStorageInfo disk(at.absoluteFilePath());
  return disk.isValid() && disk.bytesAvailable() < kNoRoomBytes;
}

// Removes the log files a look at someone else's file made beside it, where
// there were none before: the file is left as it was found.
void RemoveSideFilesMadeHere(const QString& path, bool hadLog, bool hadShared) {
  const QString log = path + QStringLiteral("-wal");
  const QString shared = path + QStringLiteral("-shm");
  if (!hadLog && QFileInfo::exists(log) && QFileInfo(log).size() == 0) QFile::remove(log);
  if (!hadShared && QFileInfo::exists(shared) && !QFileInfo::exists(log)) QFile::remove(shared);
}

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

HistoryStore::HistoryStore(const QString& path, Notifier notify, HistoryAccess access,
                           int openBusyMs)
    : path_(path),
      connection_(NewConnectionName()),
      notify_(std::move(notify)),
      access_(access),
      openBusyMs_(std::max(0, openBusyMs)) {
  Opened opened = Open();
  if (access_ == HistoryAccess::Read) {
    // Says nothing: the writer has said it. Tried again at the next reading.
    if (opened != Opened::Ok) Close();
    enabled_ = opened == Opened::Ok;
    return;
  }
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
  // A lock or a full disk passes: the writer keeps the races and says it.
  if (IsPassing(openProblem_)) {
    enabled_ = false;
    return;
  }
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

HistoryStore::Opened HistoryStore::Open() const {
  const bool reading = access_ == HistoryAccess::Read;
  auto failed = [this](HistoryProblem problem, const QString& detail) {
    // A full disk shows itself as many things: a folder not made, a log
    // that cannot be opened, an input/output error.
    if ((problem == HistoryProblem::Permission || problem == HistoryProblem::Other) &&
        NoRoomAt(path_))
      problem = HistoryProblem::DiskFull;
    openProblem_ = problem;
    openDetail_ = detail;
    return problem == HistoryProblem::Damaged ? Opened::Damaged : Opened::Failed;
  };
  if (path_.isEmpty()) return failed(HistoryProblem::Other, QStringLiteral("no file name"));
  const QFileInfo file(path_);
  if (reading && (!file.exists() || file.size() == 0))
    return failed(HistoryProblem::Other, QStringLiteral("no history yet"));
  if (!reading && !QDir().mkpath(file.absolutePath())) {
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
  const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(reading ? 0 : openBusyMs_);
  // What the file is, read through a read-only connection before anything
  // may write to it: a newer history or another program's file is left byte
  // for byte as it was.
  SchemaFound found;
  if (file.exists() && file.size() > 0) {
    const bool hadLog = QFileInfo::exists(path_ + QStringLiteral("-wal"));
    const bool hadShared = QFileInfo::exists(path_ + QStringLiteral("-shm"));
    db.setConnectOptions(busy + QStringLiteral(";QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      found = InspectSchema(db);
    } else {
      found.error = db.lastError();
    }
    db.close();
    // Only of files the game never writes: a history being made, or a file
    // another program holds, may be using them.
    const bool notOurs = !found.error.isValid() &&
                         (found.kind == SchemaKind::Newer || found.kind == SchemaKind::Foreign);
    if (notOurs) RemoveSideFilesMadeHere(path_, hadLog, hadShared);
    if (found.error.isValid()) return failed(ProblemOf(found.error), found.error.text());
    if (found.kind == SchemaKind::Newer) return Opened::Newer;
    if (found.kind == SchemaKind::Foreign) return Opened::Foreign;
  }
  // The windows read only a history the writer has made ready.
  if (reading && found.version != kSchemaVersion)
    return failed(HistoryProblem::Other, QStringLiteral("not yet a history of this version"));
  db.setConnectOptions(busy);
  if (!db.open()) return failed(ProblemOf(db.lastError()), db.lastError().text());

  QSqlQuery q(db);
  // A race is a few rows and the windows read the history once through:
  // a small page cache serves them, where SQLite's default would grow with
  // a long history to 2 MB on each of the game's connections.
  q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB));
  if (reading) {
    // No reading of the windows runs past its limit, whatever the file holds.
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
      if (sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData()))
        sqlite3_progress_handler(sqlite, kStepsBetweenLooks, PastReadingLimit, &readingDeadlineMs_);
    return Opened::Ok;
  }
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
    // The stakes' link to their race is not enforced: every write adds a
    // race and its stakes together, and a table rebuilt by hand without its
    // key would otherwise turn every later write down.
    q.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(kLogLimitBytes));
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

void HistoryStore::CheckpointLog() {
  if (enabled_) QSqlQuery(Database()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

bool HistoryStore::Ready() const {
  if (access_ == HistoryAccess::Read) {
    readingDeadlineMs_ = SteadyMs() + kReadingLimitMs;
    if (!enabled_) {
      enabled_ = Open() == Opened::Ok;
      if (!enabled_) Close();
    }
  }
  return enabled_;
}

void HistoryStore::Close() const {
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
  // The race's id is the store's own choice, one past the last, whatever
  // shape an edited table has been given.
  if (!q.exec(QStringLiteral("SELECT MAX(id) FROM races WHERE typeof(id) = 'integer'")) ||
      !q.next())
    return fail(q.lastError());
  const qint64 id = std::max<qint64>(0, q.value(0).toLongLong()) + 1;
  if (id > kMostCount)
    return fail(QSqlError(QStringLiteral("the races' ids are used up (edited by hand?)")));
  q.finish();

  q.prepare(QStringLiteral(
      "INSERT INTO races (id, played_at, game_id, race_number, seed, ratings, odds, places, payout,"
      " credit_before, credit_after, game_n, game_best, game_run, game_longest, game_luck_stakes,"
      " game_expected, game_luck_paid, game_variance, all_n, all_best, all_longest,"
      " all_luck_stakes, all_expected, all_luck_paid, all_variance)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
  // The log's races go into the file now, not once it has grown to SQLite's
  // threshold: on a small disk the log would fill it first. Passive: a
  // reader's snapshot is left alone, and taken in at the next race.
  q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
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

HistoryStore::KeptFigures HistoryStore::ReadKeptFigures(const std::string* gameId) const {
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
                                                                int maxPoints) const {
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

std::vector<HistoryStore::CurveRow> HistoryStore::ReadAllCurve(int maxPoints) const {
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

std::vector<RaceRecord> HistoryStore::Load(const QString& selection,
                                           const QVariantList& values) const {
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

void HistoryStore::RowsLeftOut(std::int64_t count) const {
  if (count <= 0 || skippedRowsSaid_) return;
  skippedRowsSaid_ = true;
  qCWarning(lcHistory).noquote()
      << QStringLiteral(
             "The race history %1 holds %2 rows that no game could have written (edited by "
             "hand?); they are left out.")
             .arg(path_)
             .arg(count);
}

bool HistoryStore::Contains(const RaceRecord& race) const {
  if (!Ready()) return false;
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral(
      "SELECT 1 FROM races WHERE game_id = ? AND race_number = ? AND played_at = ? LIMIT 1"));
  q.addBindValue(QString::fromStdString(race.gameId));
  q.addBindValue(race.raceNumber);
  q.addBindValue(QVariant::fromValue<qint64>(race.playedAtMs));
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
