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
          const MutexLock lock(mutex_);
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
    const MutexLock lock(mutex_);
    waiting_.push_back(race);
  }
  wake_.notify_all();
}

void HistoryWriter::Finish() {
  {
    const MutexLock lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    giveUpAt_ = std::chrono::steady_clock::now() + lastWait_;
  }
  wake_.notify_all();
}

qint64 HistoryWriter::Waiting() {
  const MutexLock lock(mutex_);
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
  WaitForListener();
  Open();
  TakeJournal();
  Progress progress;
  while (std::optional<Next> next = NextRace()) {
    WriteResult result = Open();
    if (off_) {
      // No history this game, said as the file was found. The journal, if
      // any, stays for a game that can add it.
      TakeOut(next->fromJournal);
      if (!next->fromJournal) emit kept(0);
      continue;
    }
    // A journal race already in the file (added by a game that ended before
    // it could remove the journal, or by another game adding it now) is
    // passed over by the store.
    if (result) result = store_->Record(next->race);
    if (result) {
      if (!next->fromJournal) emit kept(next->race.id);
      Written(next->fromJournal, progress);
      continue;
    }
    Held(result, progress);
    if (!WaitToRetry()) {
      SetAside(result);
      break;
    }
  }
  store_.reset();
  emit finished();
}

void HistoryWriter::WaitForListener() {
  MutexLock lock(mutex_);
  while (!listened_ && !stopping_) lock.Wait(wake_);
}

void HistoryWriter::TakeJournal() {
  const RaceJournal journal = LoadRaceJournal(journal_);
  if (journal.unreadable)
    Say({HistoryNotice::Kind::JournalUnreadable, journal_},
        QStringLiteral("%1 is not a list of races this game wrote; it is left where it is.")
            .arg(journal_));
  const MutexLock lock(mutex_);
  // The races of the last game's end go first: they were settled first.
  waiting_.insert(waiting_.begin(), journal.races.begin(), journal.races.end());
  fromJournal_ = static_cast<qint64>(journal.races.size());
}

std::optional<HistoryWriter::Next> HistoryWriter::NextRace() {
  MutexLock lock(mutex_);
  while (!stopping_ && waiting_.empty()) lock.Wait(wake_);
  if (waiting_.empty()) return std::nullopt;
  return Next{waiting_.front(), fromJournal_ > 0};
}

HistoryWriter::Taken HistoryWriter::TakeOut(bool fromJournal) {
  const MutexLock lock(mutex_);
  waiting_.pop_front();
  const bool journalDone = fromJournal && --fromJournal_ == 0;
  return {journalDone, waiting_.empty()};
}

void HistoryWriter::Written(bool fromJournal, Progress& progress) {
  const Taken taken = TakeOut(fromJournal);
  if (fromJournal) ++progress.addedFromJournal;
  if (taken.journalDone) {
    // Another game may have set races aside since the journal was read.
    ForgetAddedJournalRaces(journal_, [this](const RaceRecord& r) { return store_->Contains(r); });
    Say({HistoryNotice::Kind::SetAsideAdded,
         path_,
         HistoryProblem::None,
         {},
         progress.addedFromJournal},
        QStringLiteral("%1 race(s) kept aside at the last game's end are now in the race "
                       "history %2.")
            .arg(progress.addedFromJournal)
            .arg(path_));
  }
  if (progress.outage == HistoryProblem::None) return;
  ++progress.caughtUp;
  if (!taken.noneWaiting) return;
  Say({HistoryNotice::Kind::WritesResumed, path_, HistoryProblem::None, {}, progress.caughtUp},
      QStringLiteral("History writes resumed: %1 race(s) caught up.").arg(progress.caughtUp));
  progress.outage = HistoryProblem::None;
  progress.caughtUp = 0;
}

void HistoryWriter::Held(const WriteResult& result, Progress& progress) {
  // A full disk may be only the log: its races into the file, and the log
  // cut back, may free what the next race needs.
  if (result.problem == HistoryProblem::DiskFull && store_ && store_->IsEnabled())
    store_->CheckpointLog();
  // Said as an outage starts, and again only if its cause changes.
  if (result.problem == progress.outage) return;
  progress.outage = result.problem;
  Say({HistoryNotice::Kind::WritesHeld, path_, result.problem, result.detail},
      QStringLiteral("Races cannot be added to the race history %1 for now: %2 (%3). The "
                     "game plays on and keeps them until the file takes them.")
          .arg(path_, ProblemCause(result.problem), result.detail));
}

bool HistoryWriter::WaitToRetry() {
  MutexLock lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (stopping_ && now >= giveUpAt_) return false;
  lock.WaitUntil(wake_, now + kRetryEvery);
  return true;
}

void HistoryWriter::SetAside(const WriteResult& cause) {
  std::vector<RaceRecord> races;
  qint64 settledHere = 0;
  {
    const MutexLock lock(mutex_);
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
