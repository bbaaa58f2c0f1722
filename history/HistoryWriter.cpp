#include "HistoryWriter.h"

#include "LogCategories.h"

namespace galop {

namespace {

using namespace std::chrono_literals;

// A write waits this long for another program's write before it tries again
// later; short, so that an ending game is not held up.
constexpr int kTryMs = 200;
// Between tries while the file cannot take a race.
constexpr auto kRetryEvery = 500ms;
// How long an ending game waits for another program to let go of the lock.
constexpr auto kLastWait = 30s;

}  // namespace

HistoryWriter::HistoryWriter(const QString& path, QObject* parent)
    : QObject(parent), path_(path), thread_([this] { Run(); }) {}

HistoryWriter::~HistoryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    giveUpAt_ = std::chrono::steady_clock::now() + kLastWait;
  }
  wake_.notify_all();
  thread_.join();
}

void HistoryWriter::Keep(const RaceRecord& race) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(race);
  }
  wake_.notify_all();
}

void HistoryWriter::Say(const HistoryNotice& notice, const QString& message) {
  qCWarning(lcHistory).noquote() << message;
  emit said(notice);
}

void HistoryWriter::Run() {
  // The store that opened the file first has said what was wrong with it.
  HistoryStore store(path_);
  store.SetBusyTimeout(kTryMs);
  HistoryProblem outage = HistoryProblem::None;
  qint64 caughtUp = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    RaceRecord race = waiting_.front();
    lock.unlock();
    const WriteResult result =
        store.IsEnabled()
            ? store.Record(race)
            : WriteResult{HistoryProblem::Other, QStringLiteral("the file could not be opened")};
    if (result) {
      emit kept(race.id);
      lock.lock();
      waiting_.pop_front();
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
    // Said as an outage starts, and again only if its cause changes.
    if (result.problem != outage) {
      outage = result.problem;
      Say({HistoryNotice::Kind::WritesHeld, path_, result.problem, result.detail},
          QStringLiteral("Races cannot be added to the race history %1 for now: %2 (%3). The "
                         "game plays on and keeps them until the file takes them.")
              .arg(path_, ProblemCause(result.problem), result.detail));
    }
    lock.lock();
    if (stopping_ &&
        (result.problem != HistoryProblem::Busy || std::chrono::steady_clock::now() >= giveUpAt_)) {
      const auto lost = static_cast<qint64>(waiting_.size());
      lock.unlock();
      Say({HistoryNotice::Kind::RacesLost, path_, result.problem, result.detail, lost},
          QStringLiteral("%1 race(s) could not be added to the race history %2 before the game "
                         "ended: %3.")
              .arg(lost)
              .arg(path_, ProblemCause(result.problem)));
      return;
    }
    wake_.wait_for(lock, kRetryEvery);
  }
}

}  // namespace galop
