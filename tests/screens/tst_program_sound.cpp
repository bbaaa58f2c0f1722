// SPDX-License-Identifier: MIT
#include <QtTest>

#include "MachineStalls.h"
#include "RecordedGame.h"

using galop::test::Describe;
using galop::test::DescribeUnderflows;
using galop::test::Fault;
using galop::test::FindRaces;
using galop::test::GameSound;
using galop::test::Hole;
using galop::test::HoleMaker;
using galop::test::JudgeRace;
using galop::test::LoopResumes;
using galop::test::MachineStalls;
using galop::test::MilestoneTimes;
using galop::test::MissingSoundPrograms;
using galop::test::Ms;
using galop::test::NameOf;
using galop::test::RaceClocks;
using galop::test::RaceSound;
using galop::test::RaceStart;
using galop::test::RaceStarts;
using galop::test::RaceStartWaits;
using galop::test::RecordedGame;
using galop::test::Samples;
using galop::test::SamplesOf;
using galop::test::ServerKind;
using galop::test::UnderflowsPerRace;

namespace {

constexpr int kRaces = 8;
// How often the eight races are played on a server where holes came that
// nothing proved the recorders' or a core's: PipeWire's graph plays holes
// of 100 ms and more in most games on the machines here while the rest of
// the suite runs beside them, and far fewer once it is done, each at a
// place of its own, while the game's stream is full. One the game made
// comes back in every game.
constexpr int kGamesAtMost = 3;
constexpr int kGameLimitMs = 15 * 60 * 1000;
// How long the player may wait from the click for the fanfare, and how late
// the race clock may start after the fanfare's last sound.
constexpr double kFanfareWithinMs = 100;
constexpr double kClockWithinMs = 50;

// The click to the fanfare's first sample, plus the race clock's delay
// after the fanfare's last sound: the game's wait from the click to the race
// clock's start, less the fanfare as recorded. The recording and the
// milestones run on clocks of their own; this sum needs neither to be set
// against the other. The fanfare cannot start before the click, so a sum
// below zero is a race clock that started before the fanfare had been heard.
double ClickToFanfareAndClockMs(const RaceSound& race, double waitMs) {
  if (race.loopStart < 0) return 0;
  return waitMs - galop::test::Ms(race.loopStart - race.fanfareStart);
}

QString StartFault(double clickToFanfareAndClockMs) {
  if (clickToFanfareAndClockMs < 0)
    return QStringLiteral("the race clock started before the fanfare had been heard");
  if (clickToFanfareAndClockMs > kFanfareWithinMs + kClockWithinMs)
    return QStringLiteral("the fanfare came, or the race clock started, late");
  return {};
}

// How far a hole may lie from a stall of the machine and still be put down
// to it: the race clock's start, from which the hole is placed in time,
// follows the server's word on what was heard, some way off the recording.
constexpr double kStallSlackMs = 250;

// How long after M the player may still hear the sound go on, or wait for it
// to come back.
constexpr double kMuteWithinMs = 100;

}  // namespace

// The real program on real sound servers of the test's own, PulseAudio and
// PipeWire, their null sinks recorded sample by sample while races run in a
// row, each by two recorders at once (at their default latency and at
// 20 ms, a client that keeps the server on a short latency): every race
// sounds as the first.
class ProgramSoundTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Each server that is installed is played on; one that is not is left
    // out with what is missing and why, in one line.
    QStringList leftOut;
    for (const ServerKind kind : {ServerKind::PulseAudio, ServerKind::PipeWire}) {
      if (const QString missing = MissingSoundPrograms(kind); missing.isEmpty())
        kinds_.push_back(kind);
      else
        leftOut << NameOf(kind) + QStringLiteral(" left out: missing ") + missing;
    }
    if (kinds_.empty())
      QSKIP(qPrintable(QStringLiteral("no sound server to record; ") + leftOut.join(u"; ")));
    for (const QString& line : leftOut) qWarning().noquote() << line;
    fanfare_ = GameSound("trumpet.wav");
    hoofBeats_ = GameSound("hizume.wav");
    QVERIFY(!fanfare_.empty() && !hoofBeats_.empty());
  }

  // Each race as every recorder of its server heard it. A hole the game's
  // stream made fails at once, as does any other fault every recorder
  // heard. Two kinds of hole are let pass, the race being right in all
  // else: one a recorder lost where another heard the sound whole, and one
  // heard while a core of the machine stood still (a virtual machine's host
  // holds a core now and then, with the threads on it, and PipeWire's
  // graph, timed by a clock that went on meanwhile, plays what it missed
  // as silence). Any other hole while the game said its stream held sound
  // has the game on that server played and recorded again, up to
  // kGamesAtMost games in all, the last of which must be right.
  void eightRacesInARowSoundAlike() {
    std::vector<std::unique_ptr<RecordedGame>> games = PlayOnEach(kRaces, {}, {0, 20}, kinds_);
    if (QTest::currentTestFailed()) return;
    std::vector<ServerKind> again;
    QStringList faults = JudgeEightRaces(games, &again);
    for (int game = 2; faults.isEmpty() && !again.empty(); ++game) {
      for (const ServerKind kind : again)
        qInfo().noquote() << NameOf(kind) + QStringLiteral(": played and recorded again");
      games = PlayOnEach(kRaces, {}, {0, 20}, again);
      if (QTest::currentTestFailed()) return;
      again.clear();
      faults = JudgeEightRaces(games, game < kGamesAtMost ? &again : nullptr);
    }
    qInfo().noquote() << stalls_.Summary();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // A desktop's server where nobody else asks for a short latency (the one
  // recorder at its default): the stream opens while the panel shows, so a
  // player who reads the card before the click hears the first fanfare as
  // soon as any later one. (A null sink left to itself renders two seconds
  // ahead and does not take a new stream back into them, so a click the
  // instant the panel shows would wait for that.)
  void firstFanfareAtOnceOnAQuietServer() {
    constexpr int kQuietRaces = 2;
    QProcessEnvironment reader;
    reader.insert(QStringLiteral("GALOP_AUTOPLAY_READ_MS"), QStringLiteral("3000"));
    std::vector<std::unique_ptr<RecordedGame>> games = PlayOnEach(kQuietRaces, reader, {0});
    if (QTest::currentTestFailed()) return;

    QStringList faults;
    for (const auto& game : games) {
      const std::vector<RaceStart> starts = RaceStartWaits(game->out);
      QCOMPARE(static_cast<int>(starts.size()), kQuietRaces);
      const std::vector<RaceSound> races = Heard(*game->recorders.front());
      const QString name = game->Name(*game->recorders.front());
      if (static_cast<int>(races.size()) != kQuietRaces) {
        faults << QStringLiteral("%1: %2 races heard of %3")
                      .arg(name)
                      .arg(races.size())
                      .arg(kQuietRaces);
        continue;
      }
      for (int i = 0; i < kQuietRaces; ++i) {
        const double startMs = ClickToFanfareAndClockMs(races[i], starts[i].wait);
        qInfo().noquote() << QStringLiteral(
                                 "%1, race %2: click to fanfare plus race clock's "
                                 "delay %3 ms")
                                 .arg(name)
                                 .arg(i + 1)
                                 .arg(startMs, 0, 'f', 1);
        QString fault = races[i].fanfareWhole ? StartFault(startMs)
                                              : QStringLiteral("the fanfare is not whole");
        if (!fault.isEmpty())
          faults << QStringLiteral("%1, race %2: %3").arg(name).arg(i + 1).arg(fault);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // M in the middle of a race silences the hoof-beats at once, and M again
  // brings them back at once: both within 0.1 s of the key, measured in the
  // recording from the race clock's start, the fanfare's end.
  void muteAndUnmuteHeardAtOnce() {
    constexpr int kMutedRaces = 2;
    QProcessEnvironment mute;
    mute.insert(QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1"));
    mute.insert(QStringLiteral("GALOP_AUTOPLAY_MUTE"), QStringLiteral("6000"));
    std::vector<std::unique_ptr<RecordedGame>> games = PlayOnEach(kMutedRaces, mute);
    if (QTest::currentTestFailed()) return;

    QStringList faults;
    for (const auto& game : games) {
      const std::vector<double> started = RaceStarts(game->out);
      const std::vector<double> muted = MilestoneTimes(game->out, QStringLiteral("muted"));
      const std::vector<double> unmuted = MilestoneTimes(game->out, QStringLiteral("unmuted"));
      const auto underflows = UnderflowsPerRace(game->out, game->err, kMutedRaces);
      QCOMPARE(static_cast<int>(started.size()), kMutedRaces);
      QCOMPARE(static_cast<int>(muted.size()), kMutedRaces);
      QCOMPARE(static_cast<int>(unmuted.size()), kMutedRaces);
      for (const auto& recorder : game->recorders) {
        const std::vector<RaceSound> races = Heard(*recorder);
        const Samples r = SamplesOf(recorder->Samples());
        QCOMPARE(static_cast<int>(races.size()), kMutedRaces);
        qInfo().noquote() << game->Name(*recorder);
        for (std::size_t i = 0; i < races.size(); ++i) {
          const RaceSound& race = races[i];
          const QString name = QStringLiteral("%1, race %2").arg(game->Name(*recorder)).arg(i + 1);
          if (!race.fanfareWhole || race.loopStart < 0) {
            faults << name + QStringLiteral(": no whole fanfare and hoof-beats to mute");
            continue;
          }
          // Each press as far into the race's clock as the recording is into
          // its hoof-beats.
          const double muteAt = muted[i] - started[i];
          const double unmuteAt = unmuted[i] - started[i];
          const std::int64_t next =
              i + 1 < races.size() ? races[i + 1].fanfareStart : std::ssize(r);
          const std::optional<std::int64_t> back = LoopResumes(r, race, hoofBeats_, next);
          const double backAt = back ? Ms(*back - race.loopStart) : -1;
          qInfo().noquote() << QStringLiteral(
                                   "  race %1: muted at %2 ms, heard until %3-%4 ms; unmuted at "
                                   "%5 ms, heard again at %6 ms; %7")
                                   .arg(i + 1)
                                   .arg(muteAt, 0, 'f', 0)
                                   .arg(race.stoppedAfterMs, 0, 'f', 1)
                                   .arg(race.stoppedByMs, 0, 'f', 1)
                                   .arg(unmuteAt, 0, 'f', 0)
                                   .arg(backAt, 0, 'f', 1)
                                   .arg(DescribeUnderflows(underflows[i]));
          if (race.stoppedByMs < muteAt - kMuteWithinMs)
            faults << name + QStringLiteral(": the hoof-beats stop before M");
          if (race.stoppedAfterMs > muteAt + kMuteWithinMs)
            faults << name + QStringLiteral(": the hoof-beats go on after M");
          if (!back)
            faults << name + QStringLiteral(": the hoof-beats never come back");
          else if (backAt < unmuteAt - kMuteWithinMs || backAt > unmuteAt + kMuteWithinMs)
            faults << name +
                          QStringLiteral(": the hoof-beats come back %1 ms after M, not within %2")
                              .arg(backAt - unmuteAt, 0, 'f', 0)
                              .arg(kMuteWithinMs);
        }
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

 private:
  // `races` played to the end on each server at once, to keep the wall
  // time down, each recorded at `latencies` (by default two at once). Given
  // `kinds`, on those servers alone, and on PipeWire recorded through its
  // own client as well, to tell where a hole was made.
  std::vector<std::unique_ptr<RecordedGame>> PlayOnEach(
      int races, const QProcessEnvironment& more = {}, const std::vector<int>& latencies = {0, 20},
      std::optional<std::vector<ServerKind>> kinds = std::nullopt) {
    std::vector<std::unique_ptr<RecordedGame>> games;
    for (const ServerKind kind : kinds.value_or(kinds_)) {
      games.push_back(std::make_unique<RecordedGame>());
      games.back()->kind = kind;
      const QString why = games.back()->Start(races, latencies, more, kinds.has_value());
      if (!why.isEmpty()) {
        QTest::qFail(qPrintable(NameOf(kind) + QStringLiteral(": ") + why), __FILE__, __LINE__);
        return games;
      }
    }
    const auto over = [&] {
      return std::all_of(games.begin(), games.end(), [](const auto& g) { return g->Over(); });
    };
    const QDeadlineTimer deadline(kGameLimitMs);
    while (!over() && !deadline.hasExpired()) QTest::qWait(100);
    if (!over()) {
      QTest::qFail("the games did not end in time", __FILE__, __LINE__);
      return games;
    }
    for (const auto& game : games) {
      const QString ended = game->Finish();
      if (!ended.isEmpty() || !game->SoundWarnings().isEmpty()) {
        QTest::qFail(qPrintable(NameOf(game->kind) + QStringLiteral(": ") + ended + game->err),
                     __FILE__, __LINE__);
        return games;
      }
    }
    return games;
  }

  // What is wrong with the races of `games`, each race judged on all its
  // server's recorders at once. Where only a hole that no other recorder
  // and no stall of a core explains is found, nothing, and the server is
  // put on `again` to be played once more (in the last game, with `again`
  // null, the hole fails).
  QStringList JudgeEightRaces(const std::vector<std::unique_ptr<RecordedGame>>& games,
                              std::vector<ServerKind>* again) const {
    QStringList faults;
    for (const auto& game : games) {
      const std::vector<double> clocks = RaceClocks(game->out);
      const auto underflows = UnderflowsPerRace(game->out, game->err, kRaces);
      const std::vector<RaceStart> starts = RaceStartWaits(game->out);
      const std::vector<double> startedAt = RaceStarts(game->out);
      if (static_cast<int>(clocks.size()) != kRaces || static_cast<int>(starts.size()) != kRaces ||
          static_cast<int>(startedAt.size()) != kRaces) {
        faults << NameOf(game->kind) + QStringLiteral(": %1 races timed, %2 started of %3")
                                           .arg(clocks.size())
                                           .arg(starts.size())
                                           .arg(kRaces);
        continue;
      }
      // A recorder that did not hear every race cannot be set beside the
      // others race by race: what it heard is said, and it is judged once
      // the others have been.
      QStringList names;
      std::vector<std::vector<RaceSound>> heard;
      QStringList partial;
      for (const auto& recorder : game->recorders) {
        std::vector<RaceSound> races = Heard(*recorder);
        if (static_cast<int>(races.size()) == kRaces) {
          names << game->Name(*recorder);
          heard.push_back(std::move(races));
          continue;
        }
        for (const RaceSound& race : races)
          qInfo().noquote() << game->Name(*recorder) + QStringLiteral(": ") + Describe(race);
        partial << QStringLiteral("%1: %2 races heard of %3")
                       .arg(game->Name(*recorder))
                       .arg(races.size())
                       .arg(kRaces);
      }
      if (heard.empty()) {
        faults << partial;
        continue;
      }
      const qsizetype faultsBefore = faults.size();
      bool playAgain = false;
      for (int i = 0; i < kRaces; ++i) {
        const double endTick = clocks[i];
        QStringList wrong;
        bool hole = false;
        qInfo().noquote() << NameOf(game->kind) +
                                 QStringLiteral(", race %1: end tick at %2 ms; ")
                                     .arg(i + 1)
                                     .arg(endTick, 0, 'f', 0) +
                                 DescribeUnderflows(underflows[i]);
        for (qsizetype r = 0; r < names.size(); ++r) {
          const RaceSound& race = heard[r][i];
          const double startMs = ClickToFanfareAndClockMs(race, starts[i].wait);
          qInfo().noquote() << QStringLiteral("  %1: ").arg(names[r]) + Describe(race) +
                                   QStringLiteral(
                                       "; click to fanfare plus race clock's delay "
                                       "%1 ms")
                                       .arg(startMs, 0, 'f', 1);
          QString fault = Fault(race, endTick);
          if (fault.isEmpty()) fault = StartFault(startMs);
          wrong << fault;
          hole = hole || race.longestDropoutMs > galop::test::kLongestDropoutMs;
        }
        const Hole verdict = JudgeRace(names, wrong, underflows[i], hole);
        if (verdict.maker == HoleMaker::kNone) continue;
        qInfo().noquote() << QStringLiteral("  the cause: ") + verdict.why;
        // A hole, whoever heard it, is let pass where another recorder
        // heard that stretch whole, or a core stood still under it.
        if ((verdict.maker == HoleMaker::kServer || verdict.maker == HoleMaker::kRecorder) &&
            hole) {
          std::vector<RaceSound> races;
          for (const auto& recorded : heard) races.push_back(recorded[i]);
          const bool rightButForHoles =
              std::all_of(races.begin(), races.end(), [&](const RaceSound& race) {
                return RightButForHoles(race, endTick, starts[i].wait);
              });
          if (const QString elsewhere =
                  rightButForHoles ? LossesHeardElsewhere(names, races) : QString();
              !elsewhere.isEmpty()) {
            qInfo().noquote() << QStringLiteral("  let pass: ") + elsewhere;
            continue;
          }
          const StallVerdict stall =
              rightButForHoles
                  ? StallUnder(races, startedAt[i])
                  : StallVerdict{false, QStringLiteral("the race is wrong in more than a hole")};
          qInfo().noquote() << (stall.letPass ? QStringLiteral("  let pass: ")
                                              : QStringLiteral("  not let pass: ")) +
                                   stall.why;
          if (stall.letPass) continue;
        }
        // Any other hole the server made while the game's stream held sound
        // is given another game; made in the last, it fails.
        const bool byChance =
            verdict.maker == HoleMaker::kRecorder || (verdict.maker == HoleMaker::kServer && hole);
        if (byChance && again != nullptr) {
          playAgain = true;
          continue;
        }
        faults << QStringLiteral("%1, race %2: %3")
                      .arg(NameOf(game->kind))
                      .arg(i + 1)
                      .arg(byChance ? QStringLiteral("played again, and again ") + verdict.why
                                    : verdict.why);
      }
      // Races missing from a recorder while the others heard them all, and
      // each one right, are that recorder's own loss, which they prove.
      if (!partial.isEmpty()) {
        const QString lost =
            QStringLiteral(
                "the recorder's own loss (%1), while every race was heard right by one of %2")
                .arg(partial.join(QStringLiteral("; ")), names.join(QStringLiteral(", ")));
        qInfo().noquote() << QStringLiteral("  the cause: ") + lost;
        if (faults.size() > faultsBefore)
          faults << partial;
        else
          qInfo().noquote() << QStringLiteral("  let pass: the others heard every race");
      }
      if (playAgain) again->push_back(game->kind);
    }
    return faults;
  }

  // Whether the race was heard right but for its holes: the holes put off
  // what came after them, the stop among it, which is judged on the
  // recording's own clock.
  static bool RightButForHoles(RaceSound race, double endTick, double waitMs) {
    race.stoppedAfterMs += race.putOffMs;
    race.stoppedByMs += race.putOffMs;
    return race.loopStart >= 0 && Fault(race, endTick, false).isEmpty() &&
           StartFault(ClickToFanfareAndClockMs(race, waitMs)).isEmpty();
  }

  // Where each stretch of the sound that a recorder lost to a hole another
  // heard whole: which recorder lost what; otherwise nothing. Such holes
  // are the recorders' own, made on their way from the sink, and the sink
  // played the race whole.
  static QString LossesHeardElsewhere(const QStringList& names,
                                      const std::vector<RaceSound>& races) {
    // Two losses a block apart may be the same one, seen in two recordings.
    constexpr std::int64_t kSame = galop::test::kRecordingRate / 50;
    const auto holes = [](const RaceSound& race) {
      std::vector<galop::test::Dropout> found;
      for (const galop::test::Dropout& d : race.dropouts)
        if (d.silentMs > galop::test::kLongestDropoutMs) found.push_back(d);
      return found;
    };
    const auto heardWhole = [&](const RaceSound& race, const galop::test::Dropout& lost) {
      for (const galop::test::Dropout& d : holes(race))
        if (d.from <= lost.to + kSame && lost.from <= d.to + kSame) return false;
      return true;
    };
    QStringList losses;
    for (std::size_t r = 0; r < races.size(); ++r) {
      for (const galop::test::Dropout& lost : holes(races[r])) {
        qsizetype by = -1;
        for (std::size_t other = 0; other < races.size() && by < 0; ++other)
          if (other != r && heardWhole(races[other], lost)) by = static_cast<qsizetype>(other);
        if (by < 0) return {};
        losses << QStringLiteral("%1 lost %2 ms of silence %3 ms into the sound, which %4 heard")
                      .arg(names[static_cast<qsizetype>(r)])
                      .arg(lost.silentMs, 0, 'f', 1)
                      .arg(Ms(lost.from), 0, 'f', 0)
                      .arg(names[by]);
      }
    }
    if (losses.isEmpty()) return {};
    return QStringLiteral("the recorders' own losses, each heard by another: ") +
           losses.join(QStringLiteral("; "));
  }

  struct StallVerdict {
    bool letPass = false;
    QString why;
  };

  // Whether each recorder's hole lies in a stretch where a core of the
  // machine stood still for at least half as long, with the race's clock
  // having started at `clockAt` on the monotonic clock; and why.
  StallVerdict StallUnder(const std::vector<RaceSound>& races, double clockAt) const {
    QStringList seen;
    for (const RaceSound& race : races) {
      if (race.longestDropoutMs <= galop::test::kLongestDropoutMs) continue;
      const double holeAt = clockAt + Ms(race.longestDropoutAt - race.loopStart);
      const auto stall =
          stalls_.Longest(holeAt - kStallSlackMs, holeAt + race.longestDropoutMs + kStallSlackMs);
      const auto nearest = stall ? stall : stalls_.Nearest(holeAt);
      QString what = QStringLiteral("a hole of %1 ms %2 ms into the race clock")
                         .arg(race.longestDropoutMs, 0, 'f', 1)
                         .arg(holeAt - clockAt, 0, 'f', 0);
      what += nearest ? QStringLiteral(", core %1 standing still for %2 ms from %3 ms")
                            .arg(nearest->core)
                            .arg(nearest->lengthMs, 0, 'f', 1)
                            .arg(nearest->atMs - clockAt, 0, 'f', 0)
                      : QStringLiteral(", no core ever standing still");
      if (!stall || stall->lengthMs < race.longestDropoutMs / 2)
        return {false, what + (stalls_.Realtime() == true
                                   ? QString()
                                   : QStringLiteral(" as far as is known: ") + stalls_.Summary())};
      seen << what;
    }
    seen.removeDuplicates();
    return {true, seen.join(QStringLiteral("; "))};
  }

  std::vector<RaceSound> Heard(const galop::test::Recorder& recorder) const {
    return FindRaces(SamplesOf(recorder.Samples()), fanfare_, hoofBeats_);
  }

  std::vector<ServerKind> kinds_;
  MachineStalls stalls_;
  Samples fanfare_;
  Samples hoofBeats_;
};

QTEST_GUILESS_MAIN(ProgramSoundTest)
#include "tst_program_sound.moc"
