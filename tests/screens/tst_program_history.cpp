#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "BetSlots.h"
#include "HistoryStore.h"
#include "LineCount.h"

namespace {

constexpr int kStartLimitMs = 20000;
constexpr int kRunLimitMs = 120000;

// The real program in its own data and settings folders, playing by itself
// at full speed and saying what it does.
QProcessEnvironment PlayingEnvironment(const QString& home, int races) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1"));
  env.insert(QStringLiteral("GALOP_AUTOPLAY_KEPT"), QStringLiteral("1"));
  return env;
}

QString HistoryFile(const QString& home) {
  QDirIterator it(home + QStringLiteral("/data"), {QStringLiteral("history.sqlite")}, QDir::Files,
                  QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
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

}  // namespace

using galop::test::CountMatches;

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
      // A random moment of a race: the fanfare before it holds the clock
      // for seconds, the race itself takes a few hundred ms at this pace, so
      // the kill comes within a race's length of its start, mid-race,
      // mid-write or at the result.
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

  // Another program holds the history's write lock for 20 s while the game
  // plays 12 races: the races run on without waiting for it, are kept in
  // order once it lets go, and the outage is said once as it starts and once
  // as it ends.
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
    program.setProcessEnvironment(PlayingEnvironment(home.path(), 12));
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
    QCOMPARE(int(races.size()), 1 + 12);
    for (int i = 1; i <= 12; ++i) QCOMPARE(races[std::size_t(i)].raceNumber, i);
  }

  // A history of a newer version and another program's database, where the
  // history should be: the game plays without a history, says so once, and
  // leaves the file byte for byte as it was.
  void newerOrForeignFilesAreLeftAsTheyWere_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("says");
    QTest::newRow("newer history") << QStringList{QStringLiteral("PRAGMA user_version=%1")
                                                      .arg(galop::HistoryStore::kSchemaVersion + 1)}
                                   << QStringLiteral("newer GALOP");
    QTest::newRow("another program's database")
        << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES (1, 'back at six')")}
        << QStringLiteral("another program's database");
  }
  void newerOrForeignFilesAreLeftAsTheyWere() {
    QFETCH(QStringList, statements);
    QFETCH(QString, says);
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(PlayingEnvironment(home.path(), 1));
    first.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
    QVERIFY(first.waitForFinished(kRunLimitMs));
    const QString path = HistoryFile(home.path());
    QVERIFY(!path.isEmpty());
    // The newer history is the game's own, a version on; the other is not.
    if (statements.size() > 1) QVERIFY(PutFile(path, {}));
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
