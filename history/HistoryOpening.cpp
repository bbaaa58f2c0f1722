// SPDX-License-Identifier: MIT
// How the history is opened: what a file is found to be, read before
// anything may write to it, and what becomes of each kind.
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
#include <chrono>

#include "HistoryStore.h"
#include "LogCategories.h"
#include "sql/HistorySchema.h"
#include "sql/SqlProblem.h"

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

QString NewConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("galop-history-%1").arg(next++);
}

}  // namespace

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
    q.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(kLogLimitBytes));
    // The stakes' link to their race is not enforced: every write adds a
    // race and its stakes together, and a table rebuilt by hand without its
    // key would otherwise turn every later write down.
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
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

}  // namespace galop
