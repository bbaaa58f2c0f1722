// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>

#include "GuardedMutex.h"
#include "HistoryStore.h"
#include "RaceRecord.h"

namespace galop {

// Opens the history and writes settled races to it on a thread of its own,
// through a connection of its own, so that no lock and no write ever holds
// up the windows. A race that cannot be written now (another program holds
// a lock on the file, the disk is full), at the first opening or later, is
// kept in memory, in order, and written as soon as the file takes it;
// nothing settled is dropped while the game runs. Each outage is said once
// as it starts, with its cause, and once as it ends, with the number of
// races caught up. Races still waiting when the game ends, after a short
// wait, are kept in a journal beside the history, which the next game adds
// first.
class HistoryWriter : public QObject {
  Q_OBJECT

 public:
  // Opens (or makes) the history at `path` and adds the races the last game
  // left in its journal. An ending game waits `lastWait` for the file to
  // take what is waiting before it keeps it in the journal.
  HistoryWriter(const QString& path, std::chrono::milliseconds lastWait, QObject* parent = nullptr);
  // Finishes, as Finish() does, and waits for it.
  ~HistoryWriter() override;
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  // Adds a settled race to those to write, after every race before it.
  void Keep(const RaceRecord& race);
  // The game ends: what is waiting is written within a few seconds, or kept
  // in the journal; then finished() follows. Returns at once.
  void Finish();
  // Races settled and not yet in the file.
  qint64 Waiting();
  QString Path() const { return path_; }

 signals:
  // A race is in the file; `id` is its row (0 when no history is kept at
  // all this game, and the race with it). Sent from the writing thread.
  void kept(qint64 id);
  // An outage began or ended, or races were set aside with the game's end;
  // the windows put it into words. Sent from the writing thread.
  void said(const galop::HistoryNotice& notice);
  // Nothing more will be written. Sent from the writing thread.
  void finished();

 private:
  // The writing thread: each race waiting, in order, into the file. Its
  // steps below take the lock themselves.
  void Run();
  struct Next {
    RaceRecord race;
    bool fromJournal = false;
  };
  // What the writing has come to: an outage under way, and the races caught
  // up in it; the journal's races added.
  struct Progress {
    HistoryProblem outage = HistoryProblem::None;
    qint64 caughtUp = 0;
    qint64 addedFromJournal = 0;
  };
  // What taking a race out of those waiting leaves.
  struct Taken {
    bool journalDone = false;  // it was the journal's last
    bool noneWaiting = false;
  };
  // Until the maker's event loop has come round, or the game ends.
  void WaitForListener();
  // The journal's races, before any this game settles.
  void TakeJournal();
  // The first race waiting, once there is one; none when the game ends
  // with nothing waiting.
  std::optional<Next> NextRace();
  Taken TakeOut(bool fromJournal);
  // The first race waiting is in the file: taken out, and what it ends said.
  void Written(bool fromJournal, Progress& progress);
  // It could not be written: an outage said as it starts.
  void Held(const WriteResult& result, Progress& progress);
  // Waits a while before the next try; false once an ending game has
  // waited long enough.
  bool WaitToRetry();
  // The store, opened if it is not yet; what went wrong when it cannot be.
  WriteResult Open();
  // Keeps what is still waiting in the journal, with any races another game
  // left there meanwhile.
  void SetAside(const WriteResult& cause);
  // `message` goes to the log, `notice` to whoever listens.
  void Say(const HistoryNotice& notice, const QString& message);

  const QString path_;
  const QString journal_;
  const std::chrono::milliseconds lastWait_;
  std::optional<HistoryStore> store_;  // the writing thread's
  bool off_ = false;                   // no history can be kept this game
  GuardedMutex mutex_;
  std::condition_variable wake_;
  std::deque<RaceRecord> waiting_ GALOP_GUARDED_BY(mutex_);
  // The first races waiting came from the journal.
  qint64 fromJournal_ GALOP_GUARDED_BY(mutex_) = 0;
  // The maker's event loop has come round.
  bool listened_ GALOP_GUARDED_BY(mutex_) = false;
  bool stopping_ GALOP_GUARDED_BY(mutex_) = false;
  std::chrono::steady_clock::time_point giveUpAt_ GALOP_GUARDED_BY(mutex_);
  std::thread thread_;
};

}  // namespace galop
