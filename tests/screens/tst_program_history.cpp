// SPDX-License-Identifier: MIT
#include <signal.h>
#include <unistd.h>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "BetSlots.h"
#include "HistoryStore.h"
#include "LineCount.h"
#include "RaceJournal.h"
#include "TipShown.h"
#include "VirtualDesktop.h"
#include "Waits.h"

namespace {

constexpr int kStartLimitMs = 20000;
constexpr int kRunLimitMs = 120000;
// The shortest time in which a player takes in a notice of two sentences.
constexpr std::chrono::milliseconds kTakeInANotice{2000};

// The real program in its own data and settings folders, playing by itself
// at full speed and saying what it does.
QProcessEnvironment PlayingEnvironment(const QString& home, int races) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  galop::test::MarkFirstStartTipShown(home + QStringLiteral("/config"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1"));
  // No pause waited out: the fanfare's, the ending's wait for the history,
  // the notice of races kept aside. What each leads to is what is checked.
  env.insert(QStringLiteral("GALOP_AUTOPLAY_WAIT_MS"), QStringLiteral("50"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_KEPT"), QStringLiteral("1"));
  return env;
}

// The history somewhere under the data folder `data`.
QString HistoryFileIn(const QString& data) {
  QDirIterator it(data, {QStringLiteral("history.sqlite")}, QDir::Files,
                  QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QString HistoryFile(const QString& home) {
  return HistoryFileIn(home + QStringLiteral("/data"));
}

QString IntegrityOf(const QString& path) {
  QString answer;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery query(db);
      if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
        answer = query.value(0).toString();
      else
        answer = query.lastError().text();
    } else {
      answer = db.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("check"));
  return answer;
}

// The seed of the kill test's moments: GALOP_TEST_SEED replays a failure.
quint32 KillSeed() {
  bool ok = false;
  const quint32 given = qEnvironmentVariable("GALOP_TEST_SEED").toUInt(&ok);
  return ok ? given : QRandomGenerator::global()->generate();
}

// Copies `from` over `to` and drops what the database left beside it.
bool PutFile(const QString& to, const QByteArray& bytes) {
  for (const char* tail : {"-wal", "-shm"}) QFile::remove(to + QLatin1String(tail));
  QFile file(to);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes an SQLite file by running `statements` on it.
bool MakeDatabase(const QString& path, const QStringList& statements) {
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    ok = db.open();
    QSqlQuery q(db);
    for (const QString& sql : statements) ok = ok && q.exec(sql);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("make"));
  return ok;
}

// A small file system of the test's own, mounted where only the test looks
// and gone with it; not mounted where the test may not (not root).
class SmallDisk {
 public:
  explicit SmallDisk(const QString& size) : path_(dir_.filePath(QStringLiteral("disk"))) {
    if (getuid() != 0 || !QDir().mkpath(path_)) return;
    mounted_ =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path_}) == 0;
  }
  ~SmallDisk() {
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path_});
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool IsMounted() const { return mounted_; }
  QString Path() const { return path_; }
  // Takes every byte left with a file of its own.
  void Fill() {
    QFile fill(Filler());
    if (!fill.open(QIODevice::WriteOnly)) return;
    const QByteArray block(1024, 'x');
    while (fill.write(block) == block.size() && fill.flush()) {
    }
  }
  void Free() { QFile::remove(Filler()); }

 private:
  QString Filler() const { return path_ + QStringLiteral("/filler"); }

  QTemporaryDir dir_;
  QString path_;
  bool mounted_ = false;
};

// What a run of the program said, and how it ended.
struct Played {
  QString out;
  QString err;
  bool endedByItself = false;
  int exitCode = -1;
  QString Report() const {
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(exitCode).arg(out, err);
  }
};

// Runs the program to its end; `onLine` hears each line of its stdout as it
// comes, with the program, to act on it. A program still running after the
// run's limit is killed and reported.
Played Play(const QProcessEnvironment& env,
            const std::function<void(QProcess&, const QString&)>& onLine = {}) {
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
  Played played;
  if (!program.waitForStarted(kStartLimitMs)) return played;
  QElapsedTimer limit;
  limit.start();
  while (program.state() != QProcess::NotRunning && limit.elapsed() < kRunLimitMs) {
    program.waitForReadyRead(200);
    while (program.canReadLine()) {
      const QString line = QString::fromUtf8(program.readLine()).trimmed();
      played.out += line + u'\n';
      if (onLine) onLine(program, line);
    }
  }
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(kStartLimitMs);
  } else {
    played.endedByItself = program.exitStatus() == QProcess::NormalExit;
    played.exitCode = program.exitCode();
  }
  played.out += QString::fromUtf8(program.readAllStandardOutput());
  played.err = QString::fromUtf8(program.readAllStandardError());
  return played;
}

// A race as the checks name it: its game and number.
QString RaceName(const galop::RaceRecord& race) {
  return QStringLiteral("%1 %2").arg(QString::fromStdString(race.gameId)).arg(race.raceNumber);
}

// The races kept, oldest first.
QStringList KeptRaces(const QString& path) {
  galop::HistoryStore store(path);
  QStringList races;
  for (const galop::RaceRecord& race : store.LoadAll()) races << RaceName(race);
  return races;
}

// The races of the history at `path`, and after them those it kept aside
// for the next start: a game that found no time for its last writes, as on
// a busy machine, keeps them there.
QStringList KeptRacesWithThoseAside(const QString& path) {
  QStringList races = KeptRaces(path);
  for (const galop::RaceRecord& race : galop::LoadRaceJournal(galop::RaceJournalPath(path)).races)
    races << RaceName(race);
  return races;
}

// Presses `key` on the betting panel of the program `pid` through the
// display server, once the window manager shows the panel. False when it
// never did.
bool PressOnPanel(const galop::test::Desktop& desktop, qint64 pid, const QString& key) {
  QString panel;
  const auto shown = [&] {
    for (const QString& window : desktop.WindowsOf(pid))
      if (desktop.Title(window) == QLatin1String("BET")) panel = window;
    return !panel.isEmpty();
  };
  if (!QTest::qWaitFor(shown, kRunLimitMs)) return false;
  desktop.Press(panel, key);
  return true;
}

int KeptCount(const QString& path) {
  return int(KeptRaces(path).size());
}

const QRegularExpression& SettledLine() {
  static const QRegularExpression line(QStringLiteral("^race \\d+ settled( at \\d+ ms)?$"),
                                       QRegularExpression::MultilineOption);
  return line;
}

// Another program's hold on the history, through a connection of the test's
// own: `statements` take it, closing the connection lets it go.
class HeldLock {
 public:
  HeldLock(const QString& path, const QStringList& statements) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(path);
    held_ = db.open();
    QSqlQuery q(db);
    for (const QString& sql : statements) {
      held_ = held_ && q.exec(sql);
      if (q.isSelect())
        while (q.next()) {
        }
    }
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  bool IsHeld() const { return held_; }
  void Release() {
    if (!QSqlDatabase::contains(kName)) return;
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }

 private:
  static inline const QString kName = QStringLiteral("held-lock");
  bool held_ = false;
};

}  // namespace

using galop::test::CountMatches;
using galop::test::Desktop;

class ProgramHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  // Killed at any moment, the program keeps every race it said was kept,
  // and the file stays whole. The moments are drawn from a seed that a
  // failure prints, so GALOP_TEST_SEED=<seed> runs the same kills again.
  void killedAtAnyMomentLosesNoRaceItKept() {
    const quint32 seed = KillSeed();
    QRandomGenerator draw(seed);
    QTemporaryDir home;
    const QRegularExpression keptLine(QStringLiteral("^race kept$"),
                                      QRegularExpression::MultilineOption);
    const QRegularExpression settledLine(QStringLiteral("^race \\d+ settled( at \\d+ ms)?$"),
                                         QRegularExpression::MultilineOption);
    QElapsedTimer budget;
    budget.start();
    int kept = 0;
    int runs = 0;
    while (runs < 12 && budget.elapsed() < 40000) {
      ++runs;
      // A random moment of a race: the race itself takes a few hundred ms
      // at this pace, so the kill comes within a race's length of its
      // start, mid-race, mid-write, at the result or in the next fanfare.
      const int race = int(draw.bounded(1, 3));
      const int moment = int(draw.bounded(0, 600));
      const QString replay =
          QStringLiteral("GALOP_TEST_SEED=%1, run %2: killed %3 ms after race %4 started")
              .arg(seed)
              .arg(runs)
              .arg(moment)
              .arg(race);
      QProcess program;
      program.setProcessEnvironment(PlayingEnvironment(home.path(), 100000));
      program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
      QVERIFY2(program.waitForStarted(kStartLimitMs), qPrintable(replay));
      QString out;
      const QString started = QStringLiteral("race %1 started").arg(race);
      while (!out.contains(started) && program.waitForReadyRead(kStartLimitMs))
        out += QString::fromUtf8(program.readAllStandardOutput());
      QVERIFY2(out.contains(started), qPrintable(replay + u'\n' + out));
      QVERIFY2(!program.waitForFinished(moment),
               qPrintable(replay + ": the program ended by itself"));
      program.kill();
      QVERIFY2(program.waitForFinished(kStartLimitMs), qPrintable(replay));
      out += QString::fromUtf8(program.readAllStandardOutput());
      const int said = CountMatches(out, keptLine);
      const int settled = CountMatches(out, settledLine);

      const QString path = HistoryFile(home.path());
      if (path.isEmpty()) {
        QVERIFY2(said == 0, qPrintable(replay));
        continue;
      }
      QVERIFY2(IntegrityOf(path) == QStringLiteral("ok"), qPrintable(replay));
      galop::HistoryStore store(path);
      QVERIFY2(store.IsEnabled(), qPrintable(replay));
      const int now = int(store.LoadAll().size());
      // Each race said to be kept is there; besides them, only races that
      // were settled and written just before the kill came.
      QVERIFY2(now - kept >= said && now - kept <= settled + 1,
               qPrintable(QStringLiteral("%1: %2 races said kept, %3 settled, %4 in the file")
                              .arg(replay)
                              .arg(said)
                              .arg(settled)
                              .arg(now - kept)));
      kept = now;
    }
    QVERIFY2(kept > 0, qPrintable(QStringLiteral("GALOP_TEST_SEED=%1").arg(seed)));
    // Nothing was found unreadable and moved aside.
    const QStringList files = QFileInfo(HistoryFile(home.path()))
                                  .dir()
                                  .entryList({QStringLiteral("*.sqlite*")}, QDir::Files);
    for (const QString& file : files)
      QVERIFY2(file.startsWith(QStringLiteral("history.sqlite")), qPrintable(file));
  }

  // Game > Statistics comes from a module the program loads when the window
  // first opens; it shows the races the history kept in an earlier game.
  void statisticsShowTheRacesOfEarlierGames() {
    QTemporaryDir home;
    QProcess played;
    played.setProcessEnvironment(PlayingEnvironment(home.path(), 2));
    played.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QVERIFY(played.waitForFinished(kRunLimitMs));
    QCOMPARE(played.exitCode(), 0);

    QProcess program;
    QProcessEnvironment env = PlayingEnvironment(home.path(), 0);
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("statistics"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QString out;
    while (!out.contains(QStringLiteral("card 1 seed")) && program.waitForReadyRead(kStartLimitMs))
      out += QString::fromUtf8(program.readAllStandardOutput());
    program.kill();
    program.waitForFinished(kStartLimitMs);
    QVERIFY2(out.contains(QStringLiteral("statistics shown: 2 races")), qPrintable(out));
  }

  // Another program holds the history's write lock for 20 s, longer than
  // any wait of the game's for a lock, while the game plays: the races run
  // on without waiting for it, are kept in order once it lets go, and the
  // outage is said once as it starts and once as it ends. The game is quit
  // once races are kept again.
  void anotherProgramsWriteLockHoldsNothingUp() {
    QTemporaryDir home;
    {
      // A first game makes the history, so its path is known.
      QProcess first;
      first.setProcessEnvironment(PlayingEnvironment(home.path(), 1));
      first.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
      QVERIFY(first.waitForFinished(kRunLimitMs));
      QCOMPARE(first.exitCode(), 0);
    }
    const QString path = HistoryFile(home.path());
    QVERIFY(!path.isEmpty());

    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QElapsedTimer held;
    held.start();

    QProcess program;
    program.setProcessEnvironment(PlayingEnvironment(home.path(), 100000));
    program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QVERIFY(program.waitForStarted(kStartLimitMs));
    const QRegularExpression keptLine(QStringLiteral("^race kept$"),
                                      QRegularExpression::MultilineOption);
    const QRegularExpression settledLine(QStringLiteral("^race \\d+ settled( at \\d+ ms)?$"),
                                         QRegularExpression::MultilineOption);
    QString out;
    QElapsedTimer sinceLine;
    sinceLine.start();
    qint64 longestGap = 0;
    int settledWhileHeld = -1;
    int keptWhileHeld = -1;
    bool quit = false;
    // Held 20 s, and at least until three races have been settled under it.
    while (program.state() != QProcess::NotRunning) {
      if (program.waitForReadyRead(200)) {
        if (settledWhileHeld < 0) longestGap = std::max(longestGap, sinceLine.restart());
        out += QString::fromUtf8(program.readAllStandardOutput());
      }
      if (settledWhileHeld < 0 && held.elapsed() >= 20000 && CountMatches(out, settledLine) >= 3) {
        settledWhileHeld = CountMatches(out, settledLine);
        keptWhileHeld = CountMatches(out, keptLine);
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
      }
      // Quit as a logout does, once the races under the lock are caught up.
      if (!quit && settledWhileHeld >= 0 && CountMatches(out, keptLine) > settledWhileHeld) {
        quit = true;
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
      }
      QVERIFY2(held.elapsed() < kRunLimitMs, qPrintable(out));
    }
    out += QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    const QString report = out + QStringLiteral("\nstderr:\n") + err;
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(report));
    if (settledWhileHeld < 0) {
      // Every race was over within the 20 s: the game wrote them as it ended.
      settledWhileHeld = CountMatches(out, settledLine);
      keptWhileHeld = CountMatches(out, keptLine);
      QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
      QFAIL("the game ended before the lock was let go");
    }
    qInfo("longest wait between two lines of the game while the lock was held: %lld ms",
          longestGap);
    // Races ran on under the lock, and none could be written then.
    QVERIFY2(settledWhileHeld >= 3 && keptWhileHeld == 0, qPrintable(report));
    const QRegularExpression outageStart(QStringLiteral("galop\\.history: Races cannot be added"
                                                        ".*another program holds the file locked"),
                                         QRegularExpression::MultilineOption);
    // The races written when it ended: those settled under the lock, and any
    // settled while they were being caught up.
    const QRegularExpression outageEnd(QStringLiteral("galop\\.history: History writes resumed: "
                                                      "(\\d+) race"),
                                       QRegularExpression::MultilineOption);
    QVERIFY2(CountMatches(err, outageEnd) == 1 &&
                 outageEnd.match(err).captured(1).toInt() >= settledWhileHeld,
             qPrintable(report));
    QVERIFY2(CountMatches(err, outageStart) == 1, qPrintable(report));
    QVERIFY2(CountMatches(err, QRegularExpression(QStringLiteral("galop\\.history: "),
                                                  QRegularExpression::MultilineOption)) == 2,
             qPrintable(report));

    lock.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    galop::HistoryStore store(path);
    const auto races = store.LoadAll();
    const int settled = CountMatches(out, settledLine);
    QCOMPARE(int(races.size()), 1 + settled);
    for (int i = 1; i <= settled; ++i) QCOMPARE(races[std::size_t(i)].raceNumber, i);
  }

  // The disk is full as the history is first opened (with no file yet, or
  // with one), and room comes back after race 3: every race is kept, in
  // order, and the history is never turned off for the game.
  void aFullDiskAtTheFirstOpeningLosesNoRace_data() {
    QTest::addColumn<bool>("historyBefore");
    QTest::newRow("no file yet") << false;
    QTest::newRow("a history already") << true;
  }
  void aFullDiskAtTheFirstOpeningLosesNoRace() {
    QFETCH(bool, historyBefore);
    SmallDisk disk(QStringLiteral("200k"));
    if (!disk.IsMounted()) QSKIP("a small file system needs root to mount");
    QTemporaryDir home;
    QProcessEnvironment env = PlayingEnvironment(home.path(), 6);
    env.insert(QStringLiteral("XDG_DATA_HOME"), disk.Path());
    int before = 0;
    if (historyBefore) {
      QProcessEnvironment once = env;
      once.insert(QStringLiteral("GALOP_AUTOPLAY"), QStringLiteral("1"));
      const Played first = Play(once);
      QVERIFY2(first.endedByItself && first.exitCode == 0, qPrintable(first.Report()));
      before = KeptCount(HistoryFileIn(disk.Path()));
      QCOMPARE(before, 1);
    }
    disk.Fill();
    const Played played = Play(env, [&](QProcess&, const QString& line) {
      if (line.startsWith(QLatin1String("race 3 settled"))) disk.Free();
    });
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));
    QCOMPARE(CountMatches(played.out, SettledLine()), 6);
    const QStringList kept = KeptRacesWithThoseAside(HistoryFileIn(disk.Path()));
    QVERIFY2(kept.size() == before + 6, qPrintable(kept.join(u',') + u'\n' + played.err));
    for (int i = 1; i <= 6; ++i)
      QVERIFY2(kept[before + i - 1].endsWith(QStringLiteral(" %1").arg(i)),
               qPrintable(kept.join(u',')));
  }

  // Another program holds a lock that stops even reading as the first race
  // ends, and lets go after race 3: the races play on and every one is kept.
  void aLockThatStopsReadingLosesNoRace_data() {
    QTest::addColumn<QStringList>("lock");
    QTest::newRow("exclusive locking mode") << QStringList{
        QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), QStringLiteral("BEGIN EXCLUSIVE"),
        QStringLiteral("COMMIT"), QStringLiteral("SELECT COUNT(*) FROM races")};
    QTest::newRow("rollback journal, exclusive transaction") << QStringList{
        QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("BEGIN EXCLUSIVE")};
  }
  void aLockThatStopsReadingLosesNoRace() {
    QFETCH(QStringList, lock);
    QTemporaryDir home;
    const Played first = Play(PlayingEnvironment(home.path(), 1));
    QVERIFY2(first.endedByItself && first.exitCode == 0, qPrintable(first.Report()));
    const QString path = HistoryFile(home.path());
    QCOMPARE(KeptCount(path), 1);

    HeldLock held(path, lock);
    QVERIFY(held.IsHeld());
    int kept = 0;
    int keptWhileHeld = -1;
    const Played played =
        Play(PlayingEnvironment(home.path(), 6), [&](QProcess&, const QString& line) {
          if (line == QLatin1String("race kept")) ++kept;
          if (line.startsWith(QLatin1String("race 3 settled"))) {
            keptWhileHeld = kept;
            held.Release();
          }
        });
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));
    QVERIFY2(keptWhileHeld == 0, qPrintable(played.Report()));
    QCOMPARE(CountMatches(played.out, SettledLine()), 6);
    QVERIFY2(KeptCount(path) == 1 + 6, qPrintable(played.Report()));
  }

  // Races waiting behind another program's write lock when the game ends,
  // by each way there is to end it, are kept beside the history and added
  // at the next start; the lock is still held after the game has gone.
  void racesWaitingAtTheEndAreKeptForTheNextStart_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("signal");
    QTest::newRow("quit button") << QString() << 0;
    QTest::newRow("Ctrl+Q") << QStringLiteral("ctrl-q") << 0;
    QTest::newRow("closing the panel") << QStringLiteral("close-panel") << 0;
    QTest::newRow("closing the race screen") << QStringLiteral("close-at-result") << 0;
    QTest::newRow("SIGTERM") << QString() << int(SIGTERM);
    QTest::newRow("SIGINT") << QString() << int(SIGINT);
    QTest::newRow("SIGHUP") << QString() << int(SIGHUP);
  }
  void racesWaitingAtTheEndAreKeptForTheNextStart() {
    QFETCH(QString, end);
    QFETCH(int, signal);
    // Ctrl+Q is pressed as a keyboard would press it, on a display of the
    // test's own: the program runs on it rather than off screen.
    std::unique_ptr<Desktop> desktop;
    if (end == QLatin1String("ctrl-q")) {
      for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
          QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
      desktop = std::make_unique<Desktop>();
      const QString failed = desktop->Start();
      QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    QTemporaryDir home;
    const Played first = Play(PlayingEnvironment(home.path(), 1));
    QVERIFY2(first.endedByItself && first.exitCode == 0, qPrintable(first.Report()));
    const QString path = HistoryFile(home.path());
    QCOMPARE(KeptCount(path), 1);

    HeldLock held(path, {QStringLiteral("BEGIN IMMEDIATE")});
    QVERIFY(held.IsHeld());
    // A signal comes in the middle of a long game; the other ways end it
    // after race 3.
    QProcessEnvironment env = PlayingEnvironment(home.path(), signal ? 100 : 3);
    if (desktop) {
      env.insert(QStringLiteral("DISPLAY"),
                 desktop->Environment().value(QStringLiteral("DISPLAY")));
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      // The game waits on the next card for the key.
      env.insert(QStringLiteral("GALOP_AUTOPLAY_END"), QStringLiteral("wait"));
    } else if (!end.isEmpty()) {
      env.insert(QStringLiteral("GALOP_AUTOPLAY_END"), end);
    }
    bool signalled = false;
    bool pressed = false;
    const Played played = Play(env, [&](QProcess& program, const QString& line) {
      if (signal && !signalled && line.startsWith(QLatin1String("race 3 settled"))) {
        signalled = true;
        ::kill(static_cast<pid_t>(program.processId()), signal);
      }
      if (desktop && !pressed && line == QLatin1String("card 4 shown"))
        pressed = PressOnPanel(*desktop, program.processId(), QStringLiteral("ctrl+q"));
    });
    QVERIFY2(!desktop || pressed, qPrintable(played.Report()));
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));
    const int settled = CountMatches(played.out, SettledLine());
    QVERIFY2(settled >= 3, qPrintable(played.Report()));
    QVERIFY2(CountMatches(played.err, QRegularExpression(QStringLiteral(
                                          "galop\\.history: .*added at the next start"))) == 1,
             qPrintable(played.Report()));
    QCOMPARE(KeptCount(path), 1);

    held.Release();
    const Played next = Play(PlayingEnvironment(home.path(), 1));
    QVERIFY2(next.endedByItself && next.exitCode == 0, qPrintable(next.Report()));
    QVERIFY2(
        next.err.contains(QStringLiteral("race(s) kept aside at the last game's end are now in")),
        qPrintable(next.Report()));
    const QStringList kept = KeptRaces(path);
    QVERIFY2(kept.size() == 1 + settled + 1, qPrintable(kept.join(u',') + u'\n' + played.Report()));
    // In the order they were settled: the waiting races before the next game's.
    for (int i = 1; i <= settled; ++i) QVERIFY(kept[i].endsWith(QStringLiteral(" %1").arg(i)));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".waiting.json")));
  }

  // The notice that races were kept aside for the next start stays on the
  // screen, once the game has ended, for the whole pause the game gives it
  // to be read: here the game's own pauses, none shortened. The notice's
  // time is the game's log line for it, the end's is taken once the program
  // is seen gone: a busy machine can only lengthen what is measured.
  void theNoticeOfRacesKeptAsideStaysToBeRead() {
    QTemporaryDir home;
    const Played first = Play(PlayingEnvironment(home.path(), 1));
    QVERIFY2(first.endedByItself && first.exitCode == 0, qPrintable(first.Report()));
    HeldLock held(HistoryFile(home.path()), {QStringLiteral("BEGIN IMMEDIATE")});
    QVERIFY(held.IsHeld());

    QProcessEnvironment env = PlayingEnvironment(home.path(), 1);
    env.remove(QStringLiteral("GALOP_AUTOPLAY_WAIT_MS"));
    // Each line with the time it was said, on the monotonic clock.
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
               QStringLiteral("%{time boot} %{category}: %{message}"));
    const Played played = Play(env);
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const auto goneMs = static_cast<quint64>(gone.count());
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));

    const QRegularExpression said(
        QStringLiteral(R"(^ *(\d+)\.(\d{3}) galop\.history: .*added at the next start)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch notice = said.match(played.err);
    QVERIFY2(notice.hasMatch(), qPrintable(played.Report()));
    const quint64 shownMs =
        notice.captured(1).toULongLong() * 1000 + notice.captured(2).toULongLong();
    // Qt may print the time on 32 bits: the pause is told modulo that.
    const std::chrono::milliseconds stayed(static_cast<quint32>(goneMs - shownMs));
    // The game's pause, and one long enough to take in two sentences at
    // the least: a pause of nothing would leave the notice unread.
    const auto pause = std::max(galop::Waits{}.setAsideShown, kTakeInANotice);
    QVERIFY2(stayed >= pause, qPrintable(QStringLiteral("the notice stayed %1 ms, not %2 ms\n")
                                             .arg(stayed.count())
                                             .arg(pause.count()) +
                                         played.Report()));
  }

  // A game on a small disk, which its own races fill but for the log being
  // taken into the file as it goes: every race is kept.
  void aSmallDiskKeepsEveryRaceOfALongGame() {
    SmallDisk disk(QStringLiteral("200k"));
    if (!disk.IsMounted()) QSKIP("a small file system needs root to mount");
    QTemporaryDir home;
    QProcessEnvironment env = PlayingEnvironment(home.path(), 30);
    env.insert(QStringLiteral("XDG_DATA_HOME"), disk.Path());
    const Played played = Play(env);
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));
    QCOMPARE(CountMatches(played.out, SettledLine()), 30);
    QVERIFY2(KeptCount(HistoryFileIn(disk.Path())) == 30, qPrintable(played.Report()));
  }

  // A history edited by hand: the statistics open without holding up the
  // game, and the races that follow are counted on from the last race in
  // range, each with an id of its own.
  void editedRowsAreLeftOut_data() {
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<int>("lastInRange");  // the count the next races go on from
    QTest::newRow("a count at the top of the range")
        << QStringList{QStringLiteral("UPDATE races SET all_n = 9223372036854775807 WHERE id = 2")}
        << 1;
    QTest::newRow("a count that is text")
        << QStringList{QStringLiteral("UPDATE races SET all_n = 'zz' WHERE id = 2")} << 1;
    QTest::newRow("the races rebuilt without their key")
        << QStringList{QStringLiteral("CREATE TABLE copy AS SELECT * FROM races"),
                       QStringLiteral("DROP TABLE races"),
                       QStringLiteral("ALTER TABLE copy RENAME TO races")}
        << 2;
  }
  void editedRowsAreLeftOut() {
    QFETCH(QStringList, edit);
    QFETCH(int, lastInRange);
    QTemporaryDir home;
    const Played first = Play(PlayingEnvironment(home.path(), 2));
    QVERIFY2(first.endedByItself && first.exitCode == 0, qPrintable(first.Report()));
    const QString path = HistoryFile(home.path());
    QVERIFY(MakeDatabase(path, QStringList{QStringLiteral("PRAGMA foreign_keys=OFF")} + edit));

    QProcessEnvironment env = PlayingEnvironment(home.path(), 2);
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("statistics"));
    const Played played = Play(env);
    QVERIFY2(played.endedByItself && played.exitCode == 0, qPrintable(played.Report()));
    QVERIFY2(played.out.contains(QLatin1String("statistics shown:")), qPrintable(played.Report()));

    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edited"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    {
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral(
          "SELECT id, all_n, game_n FROM races WHERE game_id <> (SELECT game_id FROM races"
          " WHERE typeof(id) = 'integer' ORDER BY id LIMIT 1) ORDER BY rowid")));
      QList<qint64> ids;
      for (int n = 1; n <= 2; ++n) {
        QVERIFY(q.next());
        QVERIFY2(!q.value(0).isNull(), "a race was written without an id");
        ids << q.value(0).toLongLong();
        QCOMPARE(q.value(1).toLongLong(), qint64(lastInRange + n));
        QCOMPARE(q.value(2).toLongLong(), qint64(n));
      }
      QVERIFY(!q.next());
      QVERIFY(ids[0] != ids[1]);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("edited"));
  }

  // A history of a newer version and another program's database, where the
  // history should be: the game plays without a history, says so once, and
  // leaves the file byte for byte as it was.
  void newerOrForeignFilesAreLeftAsTheyWere_data() {
    QTest::addColumn<bool>("ours");  // made on the game's own history
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("says");
    // The game's history is in write-ahead log mode.
    QTest::newRow("newer history") << true
                                   << QStringList{QStringLiteral("PRAGMA user_version=%1")
                                                      .arg(galop::HistoryStore::kSchemaVersion + 1)}
                                   << QStringLiteral("newer GALOP");
    QTest::newRow("another program's database")
        << false
        << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES (1, 'back at six')")}
        << QStringLiteral("another program's database");
    QTest::newRow("another program's database, write-ahead log")
        << false
        << QStringList{QStringLiteral("PRAGMA journal_mode=WAL"),
                       QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES (1, 'back at six')")}
        << QStringLiteral("another program's database");
    // Tables named as the game's, at one of its versions, but not its own.
    QTest::newRow("a look-alike")
        << false
        << QStringList{QStringLiteral("CREATE TABLE races (id INTEGER PRIMARY KEY, horse TEXT)"),
                       QStringLiteral("CREATE TABLE stakes (race_id INTEGER, amount INTEGER)"),
                       QStringLiteral("INSERT INTO races VALUES (1, 'Ink')"),
                       QStringLiteral("PRAGMA user_version=3")}
        << QStringLiteral("another program's database");
  }
  void newerOrForeignFilesAreLeftAsTheyWere() {
    QFETCH(bool, ours);
    QFETCH(QStringList, statements);
    QFETCH(QString, says);
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(PlayingEnvironment(home.path(), 1));
    first.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QVERIFY(first.waitForFinished(kRunLimitMs));
    const QString path = HistoryFile(home.path());
    QVERIFY(!path.isEmpty());
    if (!ours) QVERIFY(PutFile(path, {}));
    QVERIFY(MakeDatabase(path, statements));
    const QByteArray before = Contents(path);
    QVERIFY(!before.isEmpty());

    QProcess program;
    program.setProcessEnvironment(PlayingEnvironment(home.path(), 2));
    program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QVERIFY(program.waitForFinished(kRunLimitMs));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(out.contains(QLatin1String("race 2 settled")), qPrintable(out));
    QVERIFY2(Contents(path) == before, "the file was changed");
    for (const char* side : {"-wal", "-shm", "-journal"})
      QVERIFY2(!QFileInfo::exists(path + QLatin1String(side)),
               qPrintable(QStringLiteral("a %1 file was left beside it").arg(QLatin1String(side))));
    QVERIFY2(CountMatches(err, QRegularExpression(QStringLiteral("galop\\.history: .*") + says,
                                                  QRegularExpression::MultilineOption)) == 1,
             qPrintable(err));
    QVERIFY2(CountMatches(err, QRegularExpression(QStringLiteral("galop\\.history: "),
                                                  QRegularExpression::MultilineOption)) == 1,
             qPrintable(err));
  }

  // The simulator's replay of a card seed is the race the game ran on it:
  // the same card, places and payments.
  void simulatorReplaysTheGamesRaces() {
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(PlayingEnvironment(home.path(), 4));
    program.start(QStringLiteral(GALOP_PROGRAM),
                  {QStringLiteral("--mute"), QStringLiteral("--seed"), QStringLiteral("4242")});
    QVERIFY(program.waitForFinished(kRunLimitMs));
    QCOMPARE(program.exitCode(), 0);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());

    const QRegularExpression cardLine(QStringLiteral("^card (\\d+) seed (\\d+) ratings: (.*)$"),
                                      QRegularExpression::MultilineOption);
    QMap<int, QPair<QString, QString>> cards;  // race: seed, ratings
    for (auto it = cardLine.globalMatch(out); it.hasNext();) {
      const auto m = it.next();
      cards[m.captured(1).toInt()] = {m.captured(2), m.captured(3)};
    }
    const QRegularExpression placesLine(QStringLiteral("^race (\\d+) places: (.*)$"),
                                        QRegularExpression::MultilineOption);
    galop::HistoryStore store(HistoryFile(home.path()));
    const std::vector<galop::RaceRecord> kept = store.LoadAll();
    QCOMPARE(int(kept.size()), 4);
    int compared = 0;
    for (auto it = placesLine.globalMatch(out); it.hasNext();) {
      const auto m = it.next();
      const int race = m.captured(1).toInt();
      QVERIFY(cards.contains(race));
      QProcess sim;
      sim.start(QStringLiteral(GALOP_SIM), {QStringLiteral("--replay"), cards[race].first});
      QVERIFY(sim.waitForFinished(kRunLimitMs));
      QCOMPARE(sim.exitCode(), 0);
      const QStringList lines = QString::fromUtf8(sim.readAllStandardOutput()).split(u'\n');
      QVERIFY(lines.size() > 4);
      QCOMPARE(
          lines[0],
          QStringLiteral("card seed %1 ratings: %2").arg(cards[race].first, cards[race].second));
      QCOMPARE(lines[2], QStringLiteral("places: ") + m.captured(2));

      // What each stake was paid, per 10, is what the simulator says the bet pays.
      const galop::RaceRecord& record = kept[std::size_t(race - 1)];
      QCOMPARE(QString::number(record.seed), cards[race].first);
      QVERIFY(!record.stakes.empty());
      for (const galop::StakeRecord& stake : record.stakes) {
        const QString bet = lines[4 + galop::OddsSlotOfBetSlot(stake.betSlot)];
        QCOMPARE(bet.section(u':', 1).trimmed().toLongLong(), stake.paid * 10 / stake.stake);
      }
      ++compared;
    }
    QCOMPARE(compared, 4);
  }
};

QTEST_MAIN(ProgramHistoryTest)
#include "tst_program_history.moc"
