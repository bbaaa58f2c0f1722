// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "HistoryProblem.h"
#include "HistoryVersion.h"
#include "RaceRecord.h"
#include "RunningTotals.h"

class QSqlDatabase;

namespace galop {

struct SchemaFound;

// How a store uses the file.
enum class HistoryAccess {
  // Makes, upgrades and writes the history; says what it finds. The writer's.
  Keep,
  // Reads a history of this version, and may clear it; never makes, upgrades
  // or moves a file, says nothing of it, and never waits for a lock: what it
  // cannot open now it tries again at the next reading. The windows'.
  Read,
};

// The player's record of every settled race, kept in an SQLite file. Each
// race is written in one transaction when it is settled, so a program killed
// at any moment loses at most the race being run. A file that is not a
// database, or a damaged one, is moved aside with the date in its name and a
// fresh history starts. A file the game may not read or write, a history of
// a newer version and another program's database are left exactly as they
// are (side files included), and the game plays without a history. Each of
// these is said once, on stderr and through the notifier, which the game
// points at a message box. A lock or a full disk is not: it passes, and the
// writer that opened the store keeps the races and tries again. A store is
// used from the thread that made it.
class HistoryStore {
 public:
  // Told what the player should know; the windows put it into words.
  using Notifier = std::function<void(const HistoryNotice& notice)>;

  // Opens (or creates) the history at `path`. Never throws: a history that
  // cannot be kept leaves the store disabled.
  // `openBusyMs` is how long opening waits for another program's lock.
  explicit HistoryStore(const QString& path, Notifier notify = {},
                        HistoryAccess access = HistoryAccess::Keep, int openBusyMs = kOpenBusyMs);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // history.sqlite in the application's per-user data folder.
  static QString DefaultPath();

  // The schema version this program writes.
  static constexpr int kSchemaVersion = kHistorySchemaVersion;
  // Long enough for another running game to finish writing its race.
  static constexpr int kOpenBusyMs = 10000;

  bool IsEnabled() const { return enabled_; }
  QString Path() const { return path_; }

  // Why a store that keeps the history could not open it. A passing cause
  // (another program's lock, a full disk) is not said by the store: its
  // writer keeps the races and tries again.
  HistoryProblem OpenProblem() const { return openProblem_; }
  QString OpenDetail() const { return openDetail_; }
  bool OpenFailedForNow() const { return !enabled_ && IsPassing(openProblem_); }
  static bool IsPassing(HistoryProblem problem) {
    return problem == HistoryProblem::Busy || problem == HistoryProblem::DiskFull;
  }

  // How long a write waits for another program's write to end before it
  // gives up with HistoryProblem::Busy.
  void SetBusyTimeout(int ms);

  // Stores one settled race and its stakes; the record's id is set. A race
  // already kept (the same game and race number) is not stored again: the
  // record gets the kept race's id. Says nothing: a write that fails is the
  // caller's to retry and report.
  WriteResult Record(RaceRecord& race);

  // Takes the write-ahead log's races into the file and cuts the log back,
  // where no reader holds it: room on a full disk.
  void CheckpointLog();

  // Readings. A store that reads opens the file at its first reading that
  // can, so that no reading is const.

  // Every race, oldest first, with its stakes.
  std::vector<RaceRecord> LoadAll();
  // Up to `count` races before the race `beforeId`, newest first, with their
  // stakes: one page of a long history.
  std::vector<RaceRecord> LoadPage(std::int64_t beforeId, int count);
  std::optional<RaceRecord> LoadRace(std::int64_t id);
  // Whether a race of the same game and number is in the history.
  bool Contains(const RaceRecord& race);

  // The running figures up to the last race kept, of every game or of one
  // game: all zero when there is none.
  RunningTotals Totals();
  RunningTotals Totals(const std::string& gameId);

  // The stakes' totals of one kind of bet at one printed odds.
  struct BetTotalRow {
    bool win = false;
    int printedOdds = 0;
    std::int64_t stakes = 0;
    std::int64_t hits = 0;
    std::int64_t staked = 0;
    std::int64_t paid = 0;
  };
  // The running figures and the stakes' totals, of every game (no id) or of
  // one, read together: a race another game adds meanwhile counts in all of
  // them or in none.
  struct KeptFigures {
    RunningTotals totals;
    std::vector<BetTotalRow> bets;
  };
  KeptFigures ReadKeptFigures(const std::string* gameId);

  // One race's place on a chart: its number among the races taken, the
  // credit around it and the running paid and expected after it.
  struct CurveRow {
    std::int64_t n = 0;
    std::int64_t creditBefore = 0;
    std::int64_t creditAfter = 0;
    std::int64_t luckPaid = 0;
    double expected = 0.0;
  };
  // At most `maxPoints` races of one game, evenly spread, its first and last
  // among them, in order; their numbers are their numbers in the game.
  std::vector<CurveRow> ReadGameCurve(const std::string& gameId, int maxPoints);
  // At most `maxPoints` races of every game: the last race of each of so
  // many equal buckets, in order; their numbers are among all races.
  std::vector<CurveRow> ReadAllCurve(int maxPoints);

  // Deletes every race.
  bool Clear();

 private:
  enum class Opened { Ok, Damaged, Newer, Foreign, Failed };
  // Opens a reading store that could not be opened before; false while it
  // still cannot. Every reading starts here.
  bool Ready();
  std::vector<RaceRecord> Load(const QString& selection, const QVariantList& values);
  // The chart's points: `wanted` makes a table wanted(n) of the races' numbers,
  // `join` finds each one's row r among the races.
  std::vector<CurveRow> ReadCurve(const QString& wanted, const QString& join,
                                  const QVariantList& values);
  std::optional<RunningTotals> ReadTotals(const std::string* gameId);

  // Opening, step by step: a file the store cannot use is refused; what the
  // file is, looked at before anything may write to it; an older history
  // upgraded; the connection set up for reading or for keeping races.
  Opened Open();
  Opened Refused();
  Opened Inspect(QSqlDatabase& db, SchemaFound& found);
  Opened Upgrade(QSqlDatabase& db);
  Opened ConfigureReading(QSqlDatabase& db);
  Opened ConfigureKeeping(QSqlDatabase& db);
  // Why opening failed, kept for the caller; the kind of failure it is.
  Opened Failed(HistoryProblem problem, const QString& detail);
  void Close();
  QString MoveAside();  // returns the name the file now has
  // `message` goes to the log, `notice` to the notifier.
  void Disable(const HistoryNotice& notice, const QString& message);
  void SayOnce(const HistoryNotice& notice, const QString& message);
  // A read that failed, or rows left out, said once until reading works again.
  void ReadFailed(const QString& what);
  void ReadWorked() { readFailureSaid_ = false; }
  // Rows that no game could have written, left out of what is read; said once.
  void RowsLeftOut(std::int64_t count);
  QSqlDatabase Database() const;

  QString path_;
  QString connection_;
  Notifier notify_;
  HistoryAccess access_;
  int openBusyMs_;
  bool enabled_ = false;
  HistoryProblem openProblem_ = HistoryProblem::None;
  QString openDetail_;
  // When the reading under way is ended (see ConfigureReading).
  std::int64_t readingDeadlineMs_ = 0;
  bool readFailureSaid_ = false;
  bool skippedRowsSaid_ = false;
};

}  // namespace galop
