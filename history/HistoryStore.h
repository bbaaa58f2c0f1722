#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "RaceRecord.h"
#include "RunningTotals.h"

namespace galop {

// The player's record of every settled race, kept in an SQLite file. Each
// race is written in one transaction when it is settled, so a program killed
// at any moment loses at most the race being run. A file that cannot be read
// is moved aside with the date in its name and a fresh history starts; a
// folder that cannot be written leaves the game playing without a history.
// Either is said once: on stderr and through the notifier, which the game
// points at a message box.
struct HistoryNotice {
  enum class Kind {
    StartedAfresh,  // unreadable, kept aside as `file`; a new history started
    Unreadable,     // unreadable and could not be moved aside: no history
    Newer,          // written by a newer program: left alone, no history
    Unwritable,     // the folder `file` cannot hold it: no history
    RaceNotKept,    // a race could not be added to `file`; the game plays on
  };
  Kind kind;
  QString file;
};

class HistoryStore {
 public:
  // Told what the player should know, as a kind and a file; the windows
  // put it into words.
  using Notifier = std::function<void(const HistoryNotice& notice)>;

  // Opens (or creates) the history at `path`. Never throws: a history that
  // cannot be kept leaves the store disabled.
  explicit HistoryStore(const QString& path, Notifier notify = {});
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // history.sqlite in the application's per-user data folder.
  static QString DefaultPath();

  // The schema version this program writes.
  static constexpr int kSchemaVersion = 3;

  bool IsEnabled() const { return enabled_; }
  QString Path() const { return path_; }

  // Stores one settled race and its stakes; the record's id is set. False
  // when the race could not be kept (said once).
  bool Record(RaceRecord& race);

  // Every race, oldest first, with its stakes.
  std::vector<RaceRecord> LoadAll() const;
  // Up to `count` races before the race `beforeId`, newest first, with their
  // stakes: one page of a long history.
  std::vector<RaceRecord> LoadPage(std::int64_t beforeId, int count) const;
  std::optional<RaceRecord> LoadRace(std::int64_t id) const;

  // The running figures up to the last race kept, of every game or of one
  // game: all zero when there is none.
  RunningTotals Totals() const;
  RunningTotals Totals(const std::string& gameId) const;

  // The open history, for the figures summed by the database. Not valid
  // when the store is disabled.
  QSqlDatabase Database() const;

  // Deletes every race.
  bool Clear();

 private:
  enum class Opened { Ok, Unreadable, Unwritable, Newer };
  std::vector<RaceRecord> Load(const QString& selection, const QVariantList& values) const;
  std::optional<RunningTotals> ReadTotals(const std::string* gameId) const;
  Opened Open();
  Opened Migrate();
  void Close();
  QString MoveAside();  // returns the name the file now has
  // `message` goes to the log, `notice` to the notifier.
  void Disable(const HistoryNotice& notice, const QString& message);
  void SayOnce(const HistoryNotice& notice, const QString& message);

  QString path_;
  QString connection_;
  Notifier notify_;
  bool enabled_ = false;
  bool writeFailureSaid_ = false;
};

}  // namespace galop
