#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "HistoryStore.h"
#include "RaceRecord.h"

namespace galop {

// Writes settled races to the history on a thread of its own, through a
// connection of its own, so that no write ever holds up the windows. A race
// that cannot be written now (another program holds the file's write lock,
// the disk is full) is kept in memory, in order, and written as soon as the
// file takes it; nothing settled is dropped while the game runs. Each outage
// is said once as it starts, with its cause, and once as it ends, with the
// number of races caught up.
class HistoryWriter : public QObject {
  Q_OBJECT

 public:
  // Writes to the history at `path`, which a store has already opened.
  explicit HistoryWriter(const QString& path, QObject* parent = nullptr);
  // Writes what is still waiting. While another program holds the lock it
  // waits for it a while (the windows are gone by then); what cannot be
  // written at all is said.
  ~HistoryWriter() override;
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  // Adds a settled race to those to write, after every race before it.
  void Keep(const RaceRecord& race);

 signals:
  // A race is in the file; `id` is its row. Sent from the writing thread.
  void kept(qint64 id);
  // An outage began or ended, or races were lost with the game's end; the
  // windows put it into words. Sent from the writing thread.
  void said(const galop::HistoryNotice& notice);

 private:
  void Run();
  // `message` goes to the log, `notice` to whoever listens.
  void Say(const HistoryNotice& notice, const QString& message);

  const QString path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<RaceRecord> waiting_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point giveUpAt_;
  std::thread thread_;
};

}  // namespace galop
