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

#include "HistoryStore.h"
#include "Slots.h"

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

int CountLines(const QString& out, const QRegularExpression& line) {
  int n = 0;
  for (auto it = line.globalMatch(out); it.hasNext(); it.next()) ++n;
  return n;
}

}  // namespace

class ProgramHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  // Killed at any moment, the program keeps every race it said was settled,
  // and the file stays whole.
  void killedAtAnyMomentLosesAtMostTheRaceInProgress() {
    QTemporaryDir home;
    const QRegularExpression settledLine(QStringLiteral("^race \\d+ settled$"),
                                         QRegularExpression::MultilineOption);
    QElapsedTimer budget;
    budget.start();
    int kept = 0;
    int runs = 0;
    while (runs < 12 && budget.elapsed() < 40000) {
      ++runs;
      QProcess program;
      program.setProcessEnvironment(PlayingEnvironment(home.path(), 100000));
      program.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--mute")});
      QVERIFY(program.waitForStarted(kStartLimitMs));
      // A random moment of a race: the fanfare before it holds the clock
      // for seconds, the race itself takes a few hundred ms at this pace, so
      // the kill comes within a race's length of its start, mid-race,
      // mid-write or at the result.
      const int race = QRandomGenerator::global()->bounded(1, 3);
      QString out;
      const QString started = QStringLiteral("race %1 started").arg(race);
      while (!out.contains(started) && program.waitForReadyRead(kStartLimitMs))
        out += QString::fromUtf8(program.readAllStandardOutput());
      QVERIFY2(out.contains(started), qPrintable(out));
      const int moment = QRandomGenerator::global()->bounded(0, 600);
      QVERIFY2(!program.waitForFinished(moment), "the program ended by itself");
      program.kill();
      QVERIFY(program.waitForFinished(kStartLimitMs));
      out += QString::fromUtf8(program.readAllStandardOutput());
      const int said = CountLines(out, settledLine);

      const QString path = HistoryFile(home.path());
      if (path.isEmpty()) {
        QCOMPARE(said, 0);
        continue;
      }
      QCOMPARE(IntegrityOf(path), QStringLiteral("ok"));
      galop::HistoryStore store(path);
      QVERIFY(store.IsEnabled());
      const int now = int(store.LoadAll().size());
      // Each race said to be settled is there; at most one more, written
      // just before the kill came.
      QVERIFY2(now - kept >= said && now - kept <= said + 1,
               qPrintable(QStringLiteral("run %1: %2 races said settled, %3 kept")
                              .arg(runs)
                              .arg(said)
                              .arg(now - kept)));
      kept = now;
    }
    QVERIFY(kept > 0);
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
