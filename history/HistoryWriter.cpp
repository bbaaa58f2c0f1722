// SPDX-License-Identifier: MIT
#include "HistoryWriter.h"

#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "LogCategories.h"
#include "RaceJournal.h"

namespace galop {

namespace {

using namespace std::chrono_literals;

// A write waits this long for another program's lock before it tries again
// later; short, so that an ending game is not held up.
constexpr int kTryMs = 200;
// Between tries while the file cannot take a race.
constexpr auto kRetryEvery = 500ms;

}  // namespace

HistoryWriter::HistoryWriter(const QString& path, std::chrono::milliseconds lastWait,
                             QObject* parent)
    : QObject(parent),
      path_(path),
      journal_(RaceJournalPath(path)),
      lastWait_(lastWait),
      thread_([this] { Run(); }) {
  // The thread opens the file once the event loop of the one who made the
  // writer comes round, so that whoever made it has connected to what it
  // says by then: what the opening finds is never said to no one.
  QMetaObject::invokeMethod(
      this,
      [this] {
        {
          const std::lock_guard lock(mutex_);
          listened_ = true;
        }
        wake_.notify_all();
      },
      Qt::QueuedConnection);
}

HistoryWriter::~HistoryWriter() {
  Finish();
  thread_.join();
}

void HistoryWriter::Keep(const RaceRecord& race) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(race);
  }
  wake_.notify_all();
}

void HistoryWriter::Finish() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    giveUpAt_ = std::chrono::steady_clock::now() + lastWait_;
  }
  wake_.notify_all();
}

qint64 HistoryWriter::Waiting() {
  const std::lock_guard lock(mutex_);
  return static_cast<qint64>(waiting_.size()) - fromJournal_;
}

void HistoryWriter::Say(const HistoryNotice& notice, const QString& message) {
  qCWarning(lcHistory).noquote() << message;
  emit said(notice);
}

WriteResult HistoryWriter::Open() {
  if (off_) return {HistoryProblem::Other, QStringLiteral("no history is kept")};
  if (store_ && store_->IsEnabled()) return {};
  store_.reset();
  // What the store finds is said as it is found; a passing cause is the
  // writer's to say, as an outage.
  std::vector<HistoryNotice> found;
  store_.emplace(
      path_, [&found](const HistoryNotice& notice) { found.push_back(notice); },
      HistoryAccess::Keep, kTryMs);
  for (const HistoryNotice& notice : found) emit said(notice);
  if (store_->IsEnabled()) {
    store_->SetBusyTimeout(kTryMs);
    return {};
  }
  if (!store_->OpenFailedForNow()) off_ = true;
  return {store_->OpenProblem(), store_->OpenDetail()};
}

void HistoryWriter::Run() {
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return listened_ || stopping_; });
  }
  Open();
  const RaceJournal journal = LoadRaceJournal(journal_);
  if (journal.unreadable)
    Say({HistoryNotice::Kind::JournalUnreadable, journal_},
        QStringLiteral("%1 is not a list of races this game wrote; it is left where it is.")
            .arg(journal_));
  std::unique_lock lock(mutex_);
  // The races of the last game's end go first: they were settled first.
  waiting_.insert(waiting_.begin(), journal.races.begin(), journal.races.end());
  fromJournal_ = static_cast<qint64>(journal.races.size());
  qint64 addedFromJournal = 0;
  HistoryProblem outage = HistoryProblem::None;
  qint64 caughtUp = 0;
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) break;
    RaceRecord race = waiting_.front();
    const bool journalRace = fromJournal_ > 0;
    lock.unlock();
    WriteResult result = Open();
    if (off_) {
      // No history this game, said as the file was found. The journal, if
      // any, stays for a game that can add it.
      lock.lock();
      waiting_.pop_front();
      if (journalRace) {
        --fromJournal_;
      } else {
        lock.unlock();
        emit kept(0);
        lock.lock();
      }
      continue;
    }
    // A journal race already in the file was added by a game that ended
    // before it could remove the journal.
    if (result && !(journalRace && store_->Contains(race))) result = store_->Record(race);
    if (result) {
      if (!journalRace) emit kept(race.id);
      lock.lock();
      waiting_.pop_front();
      if (journalRace && --fromJournal_ == 0) {
        ++addedFromJournal;
        lock.unlock();
        // Another game may have set races aside since the journal was read.
        ForgetAddedJournalRaces(journal_,
                                [this](const RaceRecord& r) { return store_->Contains(r); });
        Say({HistoryNotice::Kind::SetAsideAdded, path_, HistoryProblem::None, {}, addedFromJournal},
            QStringLiteral("%1 race(s) kept aside at the last game's end are now in the race "
                           "history %2.")
                .arg(addedFromJournal)
                .arg(path_));
        lock.lock();
      } else if (journalRace) {
        ++addedFromJournal;
      }
      if (outage != HistoryProblem::None) {
        ++caughtUp;
        if (waiting_.empty()) {
          outage = HistoryProblem::None;
          lock.unlock();
          Say({HistoryNotice::Kind::WritesResumed, path_, HistoryProblem::None, {}, caughtUp},
              QStringLiteral("History writes resumed: %1 race(s) caught up.").arg(caughtUp));
          lock.lock();
          caughtUp = 0;
        }
      }
      continue;
    }
    // A full disk may be only the log: its races into the file, and the
    // log cut back, may free what the next race needs.
    if (result.problem == HistoryProblem::DiskFull && store_ && store_->IsEnabled())
      store_->CheckpointLog();
    // Said as an outage starts, and again only if its cause changes.
    if (result.problem != outage) {
      outage = result.problem;
      Say({HistoryNotice::Kind::WritesHeld, path_, result.problem, result.detail},
          QStringLiteral("Races cannot be added to the race history %1 for now: %2 (%3). The "
                         "game plays on and keeps them until the file takes them.")
              .arg(path_, ProblemCause(result.problem), result.detail));
    }
    lock.lock();
    if (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_) {
      lock.unlock();
      SetAside(result);
      lock.lock();
      break;
    }
    wake_.wait_for(lock, kRetryEvery);
  }
  lock.unlock();
  store_.reset();
  emit finished();
}

void HistoryWriter::SetAside(const WriteResult& cause) {
  std::vector<RaceRecord> races;
  qint64 settledHere = 0;
  {
    const std::lock_guard lock(mutex_);
    races.assign(waiting_.begin(), waiting_.end());
    settledHere = static_cast<qint64>(waiting_.size()) - fromJournal_;
    waiting_.clear();
    fromJournal_ = 0;
  }
  QString error;
  const auto count = static_cast<qint64>(races.size());
  if (AddToRaceJournal(journal_, std::move(races), &error)) {
    // Only the last game's races, not added this time either: nothing new.
    if (settledHere == 0) return;
    Say({HistoryNotice::Kind::RacesSetAside, journal_, cause.problem, cause.detail, settledHere},
        QStringLiteral("%1 race(s) could not be added to the race history %2 before the game "
                       "ended: %3. They are kept in %4 and added at the next start.")
            .arg(settledHere)
            .arg(path_, ProblemCause(cause.problem), journal_));
    return;
  }
  Say({HistoryNotice::Kind::RacesLost, path_, cause.problem, cause.detail, count},
      QStringLiteral("%1 race(s) could not be added to the race history %2 before the game "
                     "ended: %3; nor kept in %4: %5.")
          .arg(count)
          .arg(path_, ProblemCause(cause.problem), journal_, error));
}

}  // namespace galop
