// SPDX-License-Identifier: MIT
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "HistoryCsv.h"
#include "HistoryCsvReader.h"
#include "HistoryFixtures.h"
#include "HistoryStats.h"
#include "HistoryStore.h"
#include "HistoryWriter.h"
#include "OldHistorySchemas.h"
#include "RaceJournal.h"
#include "RaceRecording.h"

using namespace galop;
using namespace galop::test;

namespace {

// How long an ending game waits for the file, as the game gives it.
constexpr std::chrono::milliseconds kLastWait{3000};

// Runs a statement on the file through a connection of its own, as another
// program would.
QString Scalar(const QString& path, const QString& sql) {
  QString result;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(sql) && q.next()) result = q.value(0).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("probe"));
  return result;
}

struct Told {
  QList<HistoryNotice> messages;
  HistoryStore::Notifier Notifier() {
    return [this](const HistoryNotice& notice) { messages << notice; };
  }
};

// The second program of the two-games test: writes `count` races of game
// `game` to the history at `path`, one at a time.
int WriteRaces(const QString& path, const QString& game, int count) {
  HistoryStore store(path);
  if (!store.IsEnabled()) return 2;
  for (int i = 1; i <= count; ++i) {
    RaceRecord r = MakeRace(game.toStdString(), i, 100, 1 + i % 7, 1 + (i + 1) % 7,
                            {Stake(i % 7, 10, 0.2, 12.0), Stake(PairBetSlot(i % 21), 20)});
    if (!store.Record(r)) return 3;
  }
  return 0;
}

// Writes `races` as the second version of the history did: the two tables
// of the first version, each stake with its bet's odds, and nothing else.
bool WriteSecondVersion(const QString& path, const std::vector<RaceRecord>& races) {
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
    db.setDatabaseName(path);
    ok = db.open();
    ok = ok && MakeOldHistory(db, 2);
    QSqlQuery q(db);
    qint64 id = 0;
    for (const RaceRecord& r : races) {
      auto numbers = [](const auto& values) {
        QStringList parts;
        for (int v : values) parts << QString::number(v);
        return parts.join(u',');
      };
      q.prepare(QStringLiteral("INSERT INTO races VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      for (const QVariant& v : QVariantList{
               ++id, QVariant::fromValue<qint64>(r.playedAtMs), QString::fromStdString(r.gameId),
               r.raceNumber, QVariant::fromValue<qint64>(static_cast<qint64>(r.seed)),
               numbers(r.ratings), numbers(r.odds), numbers(r.places),
               QVariant::fromValue<qint64>(r.payout), QVariant::fromValue<qint64>(r.creditBefore),
               QVariant::fromValue<qint64>(r.creditAfter)})
        q.addBindValue(v);
      ok = ok && q.exec();
      for (const StakeRecord& st : r.stakes) {
        q.prepare(QStringLiteral("INSERT INTO stakes VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant& v :
             QVariantList{id, st.betSlot, st.stake, st.trueOddsReady ? 1 : 0,
                          st.trueOddsReady ? QVariant(st.hitRate) : QVariant(),
                          st.trueOddsReady ? QVariant(st.returnPer10) : QVariant(),
                          QVariant::fromValue<qint64>(st.paid),
                          r.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(st.betSlot))]})
          q.addBindValue(v);
        ok = ok && q.exec();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("v2"));
  return ok;
}

void CompareGroups(const BetGroup& a, const BetGroup& b) {
  QCOMPARE(a.stakes, b.stakes);
  QCOMPARE(a.hits, b.hits);
  QCOMPARE(a.staked, b.staked);
  QCOMPARE(a.paid, b.paid);
}

void CompareFigures(const HistoryFigures& a, const HistoryFigures& b) {
  QCOMPARE(a.races, b.races);
  QCOMPARE(a.staked, b.staked);
  QCOMPARE(a.paid, b.paid);
  QCOMPARE(a.bestCredit, b.bestCredit);
  QCOMPARE(a.longestPayoutRun, b.longestPayoutRun);
  CompareGroups(a.win, b.win);
  CompareGroups(a.pair, b.pair);
  QCOMPARE(a.byPrintedOdds.size(), b.byPrintedOdds.size());
  for (const auto& [odds, group] : a.byPrintedOdds) {
    QVERIFY(b.byPrintedOdds.count(odds));
    CompareGroups(group, b.byPrintedOdds.at(odds));
  }
  QCOMPARE(a.luck.stakes, b.luck.stakes);
  QCOMPARE(a.luck.expected, b.luck.expected);
  QCOMPARE(a.luck.paid, b.luck.paid);
  QCOMPARE(a.luck.band95, b.luck.band95);
}

// The figures and both charts of two histories, of every game and of each
// of `games`, are the same.
void CompareHistories(HistoryStore& a, HistoryStore& b, std::initializer_list<const char*> games) {
  CompareFigures(ReadFigures(a), ReadFigures(b));
  for (const char* game : games) {
    CompareFigures(ReadFigures(a, game), ReadFigures(b, game));
    const auto aCredit = ReadCreditCurve(a, game, 100);
    const auto bCredit = ReadCreditCurve(b, game, 100);
    QCOMPARE(aCredit.size(), bCredit.size());
    for (std::size_t i = 0; i < aCredit.size(); ++i) {
      QCOMPARE(aCredit[i].race, bCredit[i].race);
      QCOMPARE(aCredit[i].credit, bCredit[i].credit);
    }
  }
  const auto aReturn = ReadReturnCurve(a, 100);
  const auto bReturn = ReadReturnCurve(b, 100);
  QCOMPARE(aReturn.size(), bReturn.size());
  for (std::size_t i = 0; i < aReturn.size(); ++i) {
    QCOMPARE(aReturn[i].race, bReturn[i].race);
    QCOMPARE(aReturn[i].paid, bReturn[i].paid);
    QCOMPARE(aReturn[i].expected, bReturn[i].expected);
  }
}

// The largest whole number a figure read back may be, either side of 0.
constexpr std::int64_t kMostWhole = std::int64_t{1} << 53;

// Runs a statement on the file through a connection of its own; false when
// SQLite refused it.
bool Execute(const QString& path, const QString& sql) {
  bool done = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exec"));
    db.setDatabaseName(path);
    done = db.open() && QSqlQuery(db).exec(sql);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("exec"));
  return done;
}

// Writes `races` as the fourth version of the history did, which kept a race
// twice when two games added it at once: each copy with the running figures
// that version gave it. The races go in through a store of this version,
// each copy under a number of its own, and take their numbers again once the
// key that refuses copies is gone.
bool WriteFourthVersion(const QString& path, const std::vector<RaceRecord>& races) {
  constexpr int kCopyNumbers = 1000000;
  {
    HistoryStore store(path);
    std::map<std::pair<std::string, int>, int> copies;
    for (RaceRecord r : races) {
      r.raceNumber += kCopyNumbers * copies[{r.gameId, r.raceNumber}]++;
      if (!store.Record(r)) return false;
    }
  }
  return Execute(path, QStringLiteral("DROP INDEX races_once")) &&
         Execute(
             path,
             QStringLiteral("UPDATE races SET race_number = race_number % %1").arg(kCopyNumbers)) &&
         Execute(path, QStringLiteral("PRAGMA user_version=4"));
}

// What a race is, but for the row it was given; its stakes in the order of
// their bets.
QString RaceText(const RaceRecord& r) {
  QStringList stakes;
  for (const StakeRecord& s : r.stakes)
    stakes << QStringLiteral("%1:%2:%3:%4")
                  .arg(s.betSlot, 2, 10, QChar(u'0'))
                  .arg(s.stake)
                  .arg(s.paid)
                  .arg(s.hitRate);
  stakes.sort();
  return QStringLiteral("%1/%2 at %3, seed %4, %5 -> %6, paid %7 [%8]")
      .arg(QString::fromStdString(r.gameId))
      .arg(r.raceNumber)
      .arg(r.playedAtMs)
      .arg(r.seed)
      .arg(r.creditBefore)
      .arg(r.creditAfter)
      .arg(r.payout)
      .arg(stakes.join(u' '));
}

}  // namespace

class HistoryStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void RacesSurviveClosingAndReopening() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/history.sqlite"));
    std::vector<RaceRecord> written = {
        MakeRace("g1", 1, 100, 3, 5, {Stake(2, 10, 0.31, 21.7), Stake(PairBetSlot(13), 100)}),
        MakeRace("g1", 2, 80, 1, 2, {}), MakeRace("g2", 1, 100, 7, 6, {Stake(6, 50, 0.02, 0.4)})};
    written[0].seed = ~0ull;  // the top bit survives the signed column
    {
      HistoryStore store(path);
      QVERIFY(store.IsEnabled());
      for (RaceRecord& r : written) QVERIFY(store.Record(r));
    }
    HistoryStore store(path);
    const auto read = store.LoadAll();
    QCOMPARE(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      const RaceRecord& a = read[i];
      const RaceRecord& b = written[i];
      QCOMPARE(a.id, b.id);
      QCOMPARE(a.playedAtMs, b.playedAtMs);
      QCOMPARE(a.gameId, b.gameId);
      QCOMPARE(a.raceNumber, b.raceNumber);
      QCOMPARE(a.seed, b.seed);
      QVERIFY(a.ratings == b.ratings);
      QVERIFY(a.odds == b.odds);
      QVERIFY(a.places == b.places);
      QCOMPARE(a.payout, b.payout);
      QCOMPARE(a.creditBefore, b.creditBefore);
      QCOMPARE(a.creditAfter, b.creditAfter);
      QCOMPARE(a.stakes.size(), b.stakes.size());
      for (std::size_t s = 0; s < a.stakes.size(); ++s) {
        QCOMPARE(a.stakes[s].betSlot, b.stakes[s].betSlot);
        QCOMPARE(a.stakes[s].stake, b.stakes[s].stake);
        QCOMPARE(a.stakes[s].trueOddsReady, b.stakes[s].trueOddsReady);
        QCOMPARE(a.stakes[s].hitRate, b.stakes[s].hitRate);
        QCOMPARE(a.stakes[s].returnPer10, b.stakes[s].returnPer10);
        QCOMPARE(a.stakes[s].paid, b.stakes[s].paid);
      }
    }
    QCOMPARE(Scalar(path, QStringLiteral("PRAGMA user_version")),
             QString::number(HistoryStore::kSchemaVersion));
    QVERIFY(store.Clear());
    QVERIFY(store.LoadAll().empty());
    QCOMPARE(Scalar(path, QStringLiteral("SELECT count(*) FROM stakes")), QStringLiteral("0"));
    // The figures start again from the first race kept after clearing.
    RaceRecord next = MakeRace("g3", 1, 100, 2, 1, {Stake(1, 20, 0.2, 16.0)});
    QVERIFY(store.Record(next));
    const HistoryFigures f = ReadFigures(store);
    QCOMPARE(f.races, 1);
    QCOMPARE(f.staked, 20);
    QCOMPARE(f.paid, next.payout);
    QCOMPARE(f.byPrintedOdds.size(), std::size_t{1});
    QCOMPARE(f.luck.expected, 32.0);
  }

  // Files the history cannot read: each is kept aside under a dated name,
  // a fresh history starts, and the player is told once.
  void UnreadableFileIsKeptAsideAndAFreshHistoryStarts_data() {
    QTest::addColumn<QByteArray>("contents");
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 251);
    QTest::newRow("not a database") << garbage;
    QTest::newRow("text") << QByteArray("my notes about the races\n");
    QTest::newRow("database header, damaged pages") << QByteArray();
  }
  void UnreadableFileIsKeptAsideAndAFreshHistoryStarts() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    if (contents.isEmpty()) {
      // A real history with races, then damaged in the middle.
      {
        HistoryStore store(path);
        for (int i = 1; i <= 200; ++i) {
          RaceRecord r = MakeRace("old", i, 100, 1, 2, {Stake(0, 10, 0.5, 40.0)});
          QVERIFY(store.Record(r));
        }
      }
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.size() > 16384);
      f.seek(4096);
      f.write(QByteArray(8192, '\x5a'));
      f.close();
      contents = "(damaged)";
    } else {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(contents);
    }

    Told told;
    HistoryStore store(path, told.Notifier());
    QVERIFY(store.IsEnabled());
    QCOMPARE(told.messages.size(), 1);
    QVERIFY(store.LoadAll().empty());
    RaceRecord r = MakeRace("new", 1, 100, 1, 2, {});
    QVERIFY(store.Record(r));

    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("history.sqlite.unreadable-*")}, QDir::Files);
    QVERIFY2(!aside.isEmpty(), qPrintable(QDir(dir.path()).entryList().join(u' ')));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(aside.first().contains(date), qPrintable(aside.first()));
    QCOMPARE(told.messages.first().kind, HistoryNotice::Kind::StartedAfresh);
    QCOMPARE(told.messages.first().file, dir.filePath(aside.first()));
    if (contents != "(damaged)") {
      QFile kept(dir.filePath(aside.first()));
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), contents);
    }
  }

  // A folder in which the history cannot be made: the game plays on, said once.
  void UnwritableFolderPlaysOnWithoutHistory_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("read-only folder") << QStringLiteral("locked/history.sqlite");
    QTest::newRow("read-only folder, inner folder to make")
        << QStringLiteral("locked/galop/history.sqlite");
    QTest::newRow("a file where the folder should be")
        << QStringLiteral("file/galop/history.sqlite");
  }
  void UnwritableFolderPlaysOnWithoutHistory() {
    QFETCH(QString, where);
    QTemporaryDir dir;
    if (where.startsWith(QStringLiteral("locked"))) {
      if (getuid() == 0) QSKIP("root writes into any folder");
      QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
      QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
      QFile file(dir.filePath(QStringLiteral("file")));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Told told;
    {
      HistoryStore store(dir.filePath(where), told.Notifier());
      QVERIFY(!store.IsEnabled());
      RaceRecord r = MakeRace("g", 1, 100, 1, 2, {Stake(0, 10)});
      QVERIFY(!store.Record(r));
      QVERIFY(!store.Record(r));
      QVERIFY(store.LoadAll().empty());
    }
    QCOMPARE(told.messages.size(), 1);
    QCOMPARE(told.messages.first().kind, HistoryNotice::Kind::CannotKeep);
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // A history written by the first version keeps its races, and their
  // stakes learn their bet's odds from the race's card.
  void FirstVersionIsUpgraded() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QVERIFY(MakeOldHistory(db, 1));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    for (const char* sql :
         {// Odds slots 0..27: win 1..7 pay 11..17, pairs pay 20..40.
          "INSERT INTO races VALUES (1, 0, 'old', 1, 5, '2,3,4,5,6,7,8',"
          " '11,12,13,14,15,16,17,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40',"
          " '0,1,2,3,4,5,6', 110, 100, 180)",
          // Win on horse 1 (paid 11 x 10) and the pair in bet slot 9 (odds slot 8).
          "INSERT INTO stakes VALUES (1, 0, 10, 1, 0.1, 11.0, 110)",
          "INSERT INTO stakes VALUES (1, 9, 20, 0, NULL, NULL, 0)"})
      Scalar(path, QString::fromLatin1(sql));
    HistoryStore store(path);
    QVERIFY(store.IsEnabled());
    QCOMPARE(Scalar(path, QStringLiteral("PRAGMA user_version")),
             QString::number(HistoryStore::kSchemaVersion));
    QCOMPARE(
        Scalar(path, QStringLiteral("SELECT group_concat(odds) FROM stakes ORDER BY bet_slot")),
        QStringLiteral("11,21"));
    const HistoryFigures f = ReadFigures(store);
    QCOMPARE(f.races, 1);
    QCOMPARE(f.byPrintedOdds.at(12).paid, 110);  // a win label shows one more than it pays
    QCOMPARE(f.byPrintedOdds.at(21).stakes, 1);
    QCOMPARE(store.LoadAll().at(0).stakes.size(), std::size_t{2});
  }

  // An old history edited by hand upgrades all the same: the rows no game
  // could have written are left out of the figures, not the reason to give
  // up the history.
  void UpgradeStepsOverHandEditedRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QVERIFY(MakeOldHistory(db, 1));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    const QString odds = QStringLiteral(
        "'11,12,13,14,15,16,17,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40'");
    for (const QString& sql :
         {QStringLiteral("INSERT INTO races VALUES (1, 0, 'old', 1, 5, '2,3,4,5,6,7,8', %1,"
                         " '0,1,2,3,4,5,6', 110, 100, 170)")
              .arg(odds),
          QStringLiteral("INSERT INTO stakes VALUES (1, 0, 10, 1, 0.1, 11.0, 110)"),
          QStringLiteral("INSERT INTO stakes VALUES (1, 29, 10, 0, NULL, NULL, 0)"),
          QStringLiteral("INSERT INTO stakes VALUES (1, 2000000000, 10, 0, NULL, NULL, 0)"),
          QStringLiteral("INSERT INTO races VALUES (2, 0, 'old', 2, 6, '2,3', %1,"
                         " '0,1,2,3,4,5,6', 0, 170, 160)")
              .arg(odds)})
      Scalar(path, sql);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("rows that no game")));
    HistoryStore store(path);
    QVERIFY(store.IsEnabled());
    QCOMPARE(Scalar(path, QStringLiteral("PRAGMA user_version")),
             QString::number(HistoryStore::kSchemaVersion));
    const HistoryFigures f = ReadFigures(store);
    QCOMPARE(f.races, 1);
    QCOMPARE(f.staked, 10);
    QCOMPARE(f.paid, 110);
    QCOMPARE(store.LoadAll().size(), std::size_t{1});
  }

  // A history of the second version is upgraded with the figures it would
  // have had if this program had written it: the games' races interleaved,
  // runs of paying races broken and taken up again, stakes with and without
  // true odds. Races added afterwards carry on from the upgraded ones.
  void SecondVersionIsUpgradedWithTheSameFigures() {
    QTemporaryDir dir;
    std::vector<RaceRecord> races = {
        MakeRace("A", 1, 100, 1, 2, {Stake(0, 10, 0.25, 20.0), Stake(PairBetSlot(0), 20)}),
        MakeRace("B", 1, 100, 3, 1, {Stake(2, 100, 0.5, 30.0)}),
        MakeRace("A", 2, 170, 2, 1, {Stake(PairBetSlot(0), 30, 0.04, 6.0), Stake(6, 10, 0.1, 1.0)}),
        MakeRace("B", 2, 600, 5, 4, {Stake(2, 50, 0.5, 30.0)}),
        MakeRace("A", 3, 580, 7, 6, {Stake(0, 40, 0.25, 20.0)}),
        MakeRace("A", 4, 540, 4, 3, {Stake(3, 10, 0.2, 12.0)}),
        MakeRace("B", 3, 550, 1, 2, {Stake(0, 10), Stake(PairBetSlot(0), 10, 0.1, 15.0)}),
        MakeRace("A", 5, 540, 1, 3, {Stake(0, 20, 0.25, 20.0)}),
        MakeRace("B", 4, 700, 2, 3, {Stake(1, 60, 0.3, 24.0)}),
    };
    RaceRecord later = MakeRace("A", 6, 680, 1, 7, {Stake(0, 30, 0.25, 20.0)});

    const QString upgraded = dir.filePath(QStringLiteral("old.sqlite"));
    QVERIFY(WriteSecondVersion(upgraded, races));
    HistoryStore old(upgraded);
    QVERIFY(old.IsEnabled());
    QCOMPARE(Scalar(upgraded, QStringLiteral("PRAGMA user_version")),
             QString::number(HistoryStore::kSchemaVersion));
    HistoryStore fresh(dir.filePath(QStringLiteral("new.sqlite")));
    for (RaceRecord& r : races) QVERIFY(fresh.Record(r));

    auto compare = [&] { CompareHistories(old, fresh, {"A", "B"}); };
    compare();
    if (QTest::currentTestFailed()) return;
    // A paid races 1 to 2 and 4 to 5; B races 1 and 3 to 4 (B's race 2 paid
    // nothing), whatever the other game did in between.
    QCOMPARE(ReadFigures(old).longestPayoutRun, 2);
    QCOMPARE(ReadFigures(old).races, 9);

    RaceRecord again = later;
    QVERIFY(old.Record(later));
    QVERIFY(fresh.Record(again));
    compare();
    // A's race 6 pays on horse 1 and makes A's run from race 4 three long.
    QCOMPARE(ReadFigures(old, "A").longestPayoutRun, 3);
    QCOMPARE(ReadFigures(old, "A").races, 6);
  }

  // A race is named by its game and its number in that game: kept again, at
  // another time or with other figures, it is the race already kept, and the
  // file itself refuses a second row for it.
  void ARaceIsKeptOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    HistoryStore store(path);
    RaceRecord first = MakeRace("A", 1, 100, 1, 2, {Stake(0, 10, 0.25, 20.0)});
    RaceRecord second = MakeRace("A", 2, 170, 2, 1, {Stake(1, 20)});
    QVERIFY(store.Record(first));
    QVERIFY(store.Record(second));
    RaceRecord again = MakeRace("A", 1, 100, 3, 4, {Stake(2, 50)});
    again.playedAtMs += 5000;
    QVERIFY(store.Record(again));
    QCOMPARE(again.id, first.id);
    RaceRecord otherGame = MakeRace("B", 1, 100, 1, 2, {});
    QVERIFY(store.Record(otherGame));
    const auto races = store.LoadAll();
    QCOMPARE(races.size(), std::size_t{3});
    QCOMPARE(RaceText(races[0]), RaceText(first));
    QCOMPARE(ReadFigures(store).races, 3);
    QCOMPARE(ReadFigures(store, "A").races, 2);
    QCOMPARE(ReadFigures(store).staked, 30);
    QVERIFY(!Execute(path, QStringLiteral("INSERT INTO races (id, played_at, game_id, race_number,"
                                          " seed, ratings, odds, places, payout, credit_before,"
                                          " credit_after) SELECT 99, played_at, game_id,"
                                          " race_number, seed, ratings, odds, places, payout,"
                                          " credit_before, credit_after FROM races WHERE id = 2")));
    QCOMPARE(store.LoadAll().size(), std::size_t{3});
  }

  // A history from before the key, with races kept twice and three times by
  // two games adding one journal at once: the first copy of each stays with
  // its stakes, every other race stays as it was, and the figures and charts
  // are those of a history that kept each race once.
  void RacesKeptTwiceBeforeTheKeyAreMerged() {
    QTemporaryDir dir;
    const std::vector<RaceRecord> once = {
        MakeRace("A", 1, 100, 1, 2, {Stake(0, 10, 0.25, 20.0), Stake(PairBetSlot(0), 20)}),
        MakeRace("B", 1, 100, 3, 1, {Stake(2, 100, 0.5, 30.0)}),
        MakeRace("A", 2, 170, 2, 1, {Stake(PairBetSlot(0), 30, 0.04, 6.0), Stake(6, 10, 0.1, 1.0)}),
        MakeRace("B", 2, 600, 5, 4, {Stake(2, 50, 0.5, 30.0)}),
        MakeRace("A", 3, 580, 1, 6, {Stake(0, 40, 0.25, 20.0)}),
    };
    // As the journal's races went in twice: B's race 1 once more, A's race 2
    // twice more, among the other races and as the last row, whose id the
    // next race written takes once the copy is gone.
    const std::vector<RaceRecord> kept = {once[0], once[1], once[1], once[2],
                                          once[2], once[3], once[4], once[2]};
    const QString path = dir.filePath(QStringLiteral("old.sqlite"));
    QVERIFY(WriteFourthVersion(path, kept));
    QCOMPARE(Scalar(path, QStringLiteral("SELECT count(*) FROM races")), QStringLiteral("8"));

    HistoryStore old(path);
    QVERIFY(old.IsEnabled());
    QCOMPARE(Scalar(path, QStringLiteral("PRAGMA user_version")),
             QString::number(HistoryStore::kSchemaVersion));
    const auto races = old.LoadAll();
    QStringList read, wanted;
    for (const RaceRecord& r : races) read << RaceText(r);
    for (const RaceRecord& r : once) wanted << RaceText(r);
    QCOMPARE(read, wanted);
    // The first copies keep their rows.
    QCOMPARE(races[1].id, 2);
    QCOMPARE(races[2].id, 4);
    // The copies' stakes go with them: the file holds the stakes of the
    // races it keeps, and no others.
    std::size_t stakesOnce = 0;
    for (const RaceRecord& r : once) stakesOnce += r.stakes.size();
    QCOMPARE(Scalar(path, QStringLiteral("SELECT count(*) FROM stakes")),
             QString::number(stakesOnce));
    QCOMPARE(Scalar(path, QStringLiteral("SELECT count(*) FROM stakes WHERE race_id NOT IN "
                                         "(SELECT id FROM races)")),
             QStringLiteral("0"));

    HistoryStore fresh(dir.filePath(QStringLiteral("new.sqlite")));
    for (RaceRecord r : once) QVERIFY(fresh.Record(r));
    CompareHistories(old, fresh, {"A", "B"});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ReadFigures(old).races, 5);
    QCOMPARE(ReadFigures(old, "A").races, 3);

    // Races added afterwards carry on from the merged ones.
    RaceRecord later = MakeRace("A", 4, 640, 1, 7, {Stake(0, 30, 0.25, 20.0)});
    RaceRecord again = later;
    QVERIFY(old.Record(later));
    QVERIFY(fresh.Record(again));
    CompareHistories(old, fresh, {"A", "B"});
  }

  // A history of a newer version and another program's database are left
  // byte for byte as they were: read through a read-only connection, never
  // switched to the write-ahead log, no table added. The game plays on
  // without a history and says why, once.
  void NewerOrForeignFileIsLeftByteForByte_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<HistoryNotice::Kind>("says");
    // A newer history carries the game's mark, as every history since the mark.
    QTest::newRow("newer history, empty")
        << QStringList{QStringLiteral("PRAGMA application_id=%1").arg(kHistoryMark),
                       QStringLiteral("PRAGMA user_version=%1")
                           .arg(HistoryStore::kSchemaVersion + 1)}
        << HistoryNotice::Kind::Newer;
    QTest::newRow("newer history with a race")
        << QStringList{QStringLiteral("(a race)"), QStringLiteral("PRAGMA user_version=%1")
                                                       .arg(HistoryStore::kSchemaVersion + 1)}
        << HistoryNotice::Kind::Newer;
    QTest::newRow("another program's tables")
        << QStringList{"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
                       "INSERT INTO notes VALUES (1, 'a horse called Ink')"}
        << HistoryNotice::Kind::Foreign;
    QTest::newRow("another program's tables and version")
        << QStringList{"CREATE TABLE races (lap INTEGER)", "PRAGMA user_version=2"}
        << HistoryNotice::Kind::Foreign;
  }
  void NewerOrForeignFileIsLeftByteForByte() {
    QFETCH(QStringList, statements);
    QFETCH(HistoryNotice::Kind, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    for (const QString& sql : statements) {
      if (sql == QLatin1String("(a race)")) {
        HistoryStore store(path);
        RaceRecord r = MakeRace("g", 1, 100, 1, 2, {Stake(0, 10, 0.2, 12.0)});
        QVERIFY(store.Record(r));
      } else {
        Scalar(path, sql);
      }
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(!before.isEmpty());

    Told told;
    {
      HistoryStore store(path, told.Notifier());
      QVERIFY(!store.IsEnabled());
      RaceRecord r = MakeRace("g", 2, 100, 1, 2, {Stake(0, 10)});
      QVERIFY(!store.Record(r));
      QVERIFY(store.LoadAll().empty());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll() == before, "the file was changed");
    QCOMPARE(told.messages.size(), 1);
    QCOMPARE(told.messages.first().kind, says);
    QCOMPARE(told.messages.first().file, path);
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
  }

  // An upgrade that fails says the cause it met, and never moves a file the
  // player may want back: a table in the way, a file the game may not write.
  void FailedOpeningSaysItsCause_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<HistoryProblem>("says");
    QTest::newRow("conflicting table")
        << QStringLiteral("table") << HistoryProblem::ConflictingTable;
    QTest::newRow("no permission") << QStringLiteral("permission") << HistoryProblem::Permission;
  }
  void FailedOpeningSaysItsCause() {
    QFETCH(QString, fault);
    QFETCH(HistoryProblem, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QVERIFY(MakeOldHistory(db, 2));
      // A table of the next version's name, made by hand in another shape.
      if (fault == QLatin1String("table"))
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE bet_totals (note TEXT)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    bool immutable = false;
    if (fault == QLatin1String("permission")) {
      if (getuid() == 0) {
        // Root may write any file but an immutable one.
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        if (!immutable) QSKIP("root writes any file, and chattr is not available here");
      } else {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
      }
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    Told told;
    {
      HistoryStore store(path, told.Notifier());
      QVERIFY(!store.IsEnabled());
    }
    if (immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QCOMPARE(told.messages.size(), 1);
    QCOMPARE(told.messages.first().kind, HistoryNotice::Kind::CannotKeep);
    QCOMPARE(told.messages.first().problem, says);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll() == before, "the file was changed");
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
  }

  void TwoGamesAtOnceKeepEveryRace() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    constexpr int kEach = 60;
    QProcess a, b;
    for (auto [process, game] : {std::pair{&a, "first"}, std::pair{&b, "second"}}) {
      process->setProcessChannelMode(QProcess::ForwardedChannels);
      process->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--write-races"), path, QString::fromLatin1(game),
                      QString::number(kEach)});
    }
    for (QProcess* p : {&a, &b}) {
      QVERIFY(p->waitForFinished(120000));
      QCOMPARE(p->exitStatus(), QProcess::NormalExit);
      QCOMPARE(p->exitCode(), 0);
    }
    HistoryStore store(path);
    const auto races = store.LoadAll();
    QCOMPARE(races.size(), std::size_t{2 * kEach});
    int first = 0;
    for (const RaceRecord& r : races) {
      first += r.gameId == "first";
      QCOMPARE(r.stakes.size(), std::size_t{2});
    }
    QCOMPARE(first, kEach);
    // Each race's running figures added to the race written just before it,
    // whichever game wrote that one.
    QCOMPARE(ReadFigures(store).races, 2 * kEach);
    QCOMPARE(ReadFigures(store).staked, 2 * kEach * 30);
    QCOMPARE(ReadFigures(store, "first").races, kEach);
    QCOMPARE(ReadFigures(store, "second").races, kEach);
    QCOMPARE(Scalar(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  }

  // The CSV has one row per race, the races without a stake among them;
  // every stake, its printed odds, payment and the true odds seen come back
  // from it to their decimals.
  void CsvRoundTrip() {
    QTemporaryDir dir;
    std::vector<RaceRecord> races = {
        MakeRace("g1", 1, 100, 3, 5,
                 {Stake(2, 10, 0.3141592653589793, 21.7), Stake(PairBetSlot(13), 100)}),
        MakeRace("g1", 2, 80, 1, 2, {}),
        MakeRace("g2", 1, 100, 7, 6,
                 {Stake(6, 50, 0.040960000000000003, 0.4), Stake(PairBetSlot(20), 30, 0.1, 9.9)})};
    std::int64_t id = 41;
    for (RaceRecord& r : races) r.id = id++;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(ExportHistoryCsv(path, races));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QCOMPARE(text.count("\r\n"), 1 + 3);  // the header, then one row per race
    // Fixed decimals, never a double's noise.
    QVERIFY2(text.contains("hit 0.0410, return 0.40"), text.constData());
    QVERIFY2(!text.contains("0000000"), text.constData());

    const auto back = ReadHistoryCsv(path);
    QVERIFY(back.has_value());
    QCOMPARE(back->size(), races.size());
    for (std::size_t i = 0; i < races.size(); ++i) {
      const RaceRecord& a = races[i];
      const RaceRecord& b = (*back)[i];
      QCOMPARE(b.id, a.id);
      QCOMPARE(b.playedAtMs, a.playedAtMs);
      QCOMPARE(b.gameId, a.gameId);
      QCOMPARE(b.raceNumber, a.raceNumber);
      QCOMPARE(b.seed, a.seed);
      QCOMPARE(b.payout, a.payout);
      QCOMPARE(b.creditBefore, a.creditBefore);
      QCOMPARE(b.creditAfter, a.creditAfter);
      QCOMPARE(b.places[0] == 0, a.places[0] == 0);
      QCOMPARE(b.stakes.size(), a.stakes.size());
      for (std::size_t s = 0; s < b.stakes.size(); ++s) {
        const StakeRecord& x = b.stakes[s];
        const StakeRecord& y = a.stakes[s];
        QCOMPARE(x.betSlot, y.betSlot);
        QCOMPARE(x.stake, y.stake);
        QCOMPARE(x.trueOddsReady, y.trueOddsReady);
        QVERIFY(std::abs(x.hitRate - y.hitRate) <= 0.00005);
        QVERIFY(std::abs(x.returnPer10 - y.returnPer10) <= 0.005);
        QCOMPARE(x.paid, y.paid);
        const auto slot = static_cast<std::size_t>(OddsSlotOfBetSlot(x.betSlot));
        QCOMPARE(b.odds[slot], a.odds[slot]);
      }
    }
  }

  // Text from a file is input: a game name with a comma, a quote or a line
  // break stays one field, and one that starts like a formula stays text.
  void CsvQuotesFieldsAndKeepsFormulasInert_data() {
    QTest::addColumn<QString>("gameId");
    QTest::addColumn<QByteArray>("cell");  // as the file holds it
    QTest::newRow("comma") << QStringLiteral("a,b") << QByteArray(",\"a,b\",");
    QTest::newRow("quote") << QStringLiteral("say \"hi\"") << QByteArray(",\"say \"\"hi\"\"\",");
    QTest::newRow("line break") << QStringLiteral("one\ntwo") << QByteArray(",\"one\ntwo\",");
    QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"x\")")
                             << QByteArray(",\"'=HYPERLINK(\"\"x\"\")\",");
    QTest::newRow("plus") << QStringLiteral("+1") << QByteArray(",'+1,");
    QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QByteArray(",'@SUM(A1),");
    QTest::newRow("minus") << QStringLiteral("-2+3") << QByteArray(",'-2+3,");
  }
  void CsvQuotesFieldsAndKeepsFormulasInert() {
    QFETCH(QString, gameId);
    QFETCH(QByteArray, cell);
    QTemporaryDir dir;
    std::vector<RaceRecord> races = {
        MakeRace(gameId.toStdString(), 1, 100, 1, 2, {Stake(0, 10, 0.5, 20.0)}),
        MakeRace("plain", 2, 100, 2, 1, {})};
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(ExportHistoryCsv(path, races));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY2(text.contains(cell), text.constData());
    const auto rows = ParseCsv(QString::fromUtf8(text));
    QVERIFY(rows.has_value());
    QCOMPARE(rows->size(), std::size_t{3});
    for (const QStringList& row : *rows) QCOMPARE(row.size(), (*rows)[0].size());
    const auto back = ReadHistoryCsv(path);
    QVERIFY(back.has_value());
    QCOMPARE(QString::fromStdString(back->at(0).gameId), gameId);
  }

  // Every way a cell can start that a spreadsheet runs as a formula: the
  // four signs in either width, alone or after what some spreadsheets skip
  // (blanks, line breaks), and a tab, a line break or a control character
  // leading anything. Such a cell gets an apostrophe; the others are left as
  // they are; each reads back as it was.
  void CsvGuardsEveryFormulaStart_data() {
    QTest::addColumn<QString>("gameId");
    QTest::addColumn<bool>("guarded");
    const QString signs = QStringLiteral("=+-@\uFF1D\uFF0B\uFF0D\uFF20");
    const std::pair<const char*, QString> leads[] = {
        {"nothing", QString()},
        {"a tab", QStringLiteral("\t")},
        {"a carriage return", QStringLiteral("\r")},
        {"a line feed", QStringLiteral("\n")},
        {"CR LF", QStringLiteral("\r\n")},
        {"a space", QStringLiteral(" ")},
        {"spaces and a tab", QStringLiteral("  \t ")},
        {"a no-break space", QStringLiteral("\u00A0")},
        {"an ideographic space", QStringLiteral("\u3000")},
        {"a null", QString(QChar(u'\0'))}};
    for (const QChar sign : signs)
      for (const auto& [name, lead] : leads)
        QTest::addRow("U+%04X after %s", sign.unicode(), name)
            << lead + sign + QStringLiteral("HYPERLINK(\"x\")") << true;
    QTest::newRow("tab before text") << QStringLiteral("\tplain") << true;
    QTest::newRow("carriage return before text") << QStringLiteral("\rplain") << true;
    QTest::newRow("null before text") << QString(QChar(u'\0')) + QStringLiteral("plain") << true;
    QTest::newRow("apostrophe before a formula") << QStringLiteral("'=1+1") << true;
    QTest::newRow("apostrophes before a tab") << QStringLiteral("''\t1") << true;
    QTest::newRow("plain") << QStringLiteral("plain") << false;
    QTest::newRow("sign inside") << QStringLiteral("a=b+c-d@e") << false;
    QTest::newRow("space before text") << QStringLiteral(" plain") << false;
    QTest::newRow("apostrophe before text") << QStringLiteral("'plain") << false;
    QTest::newRow("figure first") << QStringLiteral("1-2") << false;
    QTest::newRow("empty") << QString() << false;
  }
  void CsvGuardsEveryFormulaStart() {
    QFETCH(QString, gameId);
    QFETCH(bool, guarded);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(ExportHistoryCsv(path, {MakeRace(gameId.toStdString(), 1, 100, 1, 2, {})}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto rows = ParseCsv(QString::fromUtf8(f.readAll()));
    QVERIFY(rows.has_value());
    QCOMPARE(rows->size(), std::size_t{2});
    const int gameColumn = int(HistoryCsvHeader().split(u',').indexOf(QStringLiteral("game_id")));
    QCOMPARE(rows->at(1).at(gameColumn), guarded ? u'\'' + gameId : gameId);
    const auto back = ReadHistoryCsv(path);
    QVERIFY(back.has_value());
    QCOMPARE(QString::fromStdString(back->at(0).gameId), gameId);
  }

  // A hand-edited history: rows no game could write are left out (and said
  // once), counts beyond an int do not overflow, the export writes only
  // real bets.
  void HandEditedRowsAreLeftOut() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      HistoryStore store(path);
      for (int i = 1; i <= 3; ++i) {
        RaceRecord r = MakeRace("g", i, 100, 1, 2, {Stake(0, 10, 0.2, 12.0), Stake(3, 20)});
        QVERIFY(store.Record(r));
      }
    }
    for (const char* sql :
         {"UPDATE stakes SET bet_slot = 29 WHERE race_id = 1 AND bet_slot = 0",
          "UPDATE stakes SET bet_slot = 2000000000 WHERE race_id = 1 AND bet_slot = 3",
          "UPDATE stakes SET stake = -5 WHERE race_id = 2 AND bet_slot = 0",
          "UPDATE races SET places = '0,1' WHERE id = 3",
          "UPDATE races SET all_n = 2147483647 WHERE id = 2"})
      Scalar(path, QString::fromLatin1(sql));
    HistoryStore store(path);
    QVERIFY(store.IsEnabled());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("4 rows that no game")));
    const auto races = store.LoadAll();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("rows that no game")));
    QCOMPARE(races.size(), std::size_t{2});  // race 3's places are not places
    QVERIFY(races[0].stakes.empty());
    QCOMPARE(races[1].stakes.size(), std::size_t{1});
    QCOMPARE(races[1].stakes[0].betSlot, 3);
    store.LoadAll();  // said once

    // The last race by count claims 2147483647 races: the figures carry it,
    // and the chart still asks for a handful of points.
    QCOMPARE(ReadFigures(store).races, std::int64_t{2147483647});
    const auto curve = ReadReturnCurve(store, 100);
    QVERIFY(curve.size() <= 101);

    // Records that reach the export by another way are checked there too.
    RaceRecord bad = MakeRace("g", 9, 100, 1, 2, {Stake(0, 10)});
    bad.stakes[0].betSlot = 29;
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(ExportHistoryCsv(csv, {bad}));
    const auto back = ReadHistoryCsv(csv);
    QVERIFY(back.has_value());
    QCOMPARE(back->size(), std::size_t{1});
    QVERIFY(back->front().stakes.empty());
  }

  // A figure past 2^53 was not written by any game: a count, a credit or a
  // payment edited beyond it is left out of what is read, with the row it is
  // on, and said once; nothing read back carries it.
  void FiguresPastExactWholesAreLeftOut_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("leftOut");
    const qint64 past = (qint64{1} << 53) + 1;
    const qint64 far = qint64{1} << 60;
    // The bet on horse 1 to win shows odds 9 and paid 80 in each race.
    QTest::newRow("count: a kind of bet's stakes")
        << QStringLiteral("UPDATE bet_totals SET stakes = %1 WHERE printed_odds = 9").arg(past)
        << QStringLiteral("bet totals");
    QTest::newRow("count: the stakes with true odds")
        << QStringLiteral(
               "UPDATE races SET all_luck_stakes = %1, game_luck_stakes = %1"
               " WHERE id = 3")
               .arg(past)
        << QStringLiteral("last race's figures");
    QTest::newRow("credit: a race's credit after")
        << QStringLiteral("UPDATE races SET credit_after = %1 WHERE id = 2").arg(far)
        << QStringLiteral("race");
    QTest::newRow("credit: a race's credit before, below")
        << QStringLiteral("UPDATE races SET credit_before = %1 WHERE id = 2").arg(-past)
        << QStringLiteral("race");
    QTest::newRow("credit: the best credit")
        << QStringLiteral("UPDATE races SET all_best = %1, game_best = %1 WHERE id = 3").arg(far)
        << QStringLiteral("last race's figures");
    QTest::newRow("payout: a race's payout")
        << QStringLiteral("UPDATE races SET payout = %1 WHERE id = 2").arg(past)
        << QStringLiteral("race");
    QTest::newRow("payout: a stake's payment")
        << QStringLiteral("UPDATE stakes SET paid = %1 WHERE race_id = 2 AND bet_slot = 0").arg(far)
        << QStringLiteral("stake");
    QTest::newRow("payout: a kind of bet's payments")
        << QStringLiteral("UPDATE bet_totals SET paid = %1 WHERE printed_odds = 9").arg(far)
        << QStringLiteral("bet totals");
    QTest::newRow("payout: paid on stakes with true odds")
        << QStringLiteral("UPDATE races SET all_luck_paid = %1, game_luck_paid = %1 WHERE id = 3")
               .arg(far)
        << QStringLiteral("last race's figures");
  }
  void FiguresPastExactWholesAreLeftOut() {
    QFETCH(QString, edit);
    QFETCH(QString, leftOut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      HistoryStore store(path);
      for (int i = 1; i <= 3; ++i) {
        RaceRecord r = MakeRace("g", i, 100, 1, 2, {Stake(0, 10, 0.2, 12.0), Stake(3, 20)});
        QVERIFY(store.Record(r));
      }
    }
    QVERIFY(Execute(path, edit));
    HistoryStore store(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("1 rows that no game")));
    // Everything the windows read, twice: said the first time only.
    for (int reading = 1; reading <= 2; ++reading) {
      const HistoryFigures all = ReadFigures(store);
      const HistoryFigures game = ReadFigures(store, "g");
      const auto races = store.LoadAll();
      const auto credit = ReadCreditCurve(store, "g", 100);
      const auto returned = ReadReturnCurve(store, 100);
      if (reading == 1)
        QTest::failOnWarning(QRegularExpression(QStringLiteral("rows that no game")));

      std::vector<std::int64_t> figures = {
          all.races,    all.staked, all.paid,  all.bestCredit,  all.luck.paid,  all.win.stakes,
          all.win.paid, game.races, game.paid, game.bestCredit, game.luck.paid, game.luck.stakes};
      std::size_t stakes = 0;
      for (const RaceRecord& r : races) {
        figures.insert(figures.end(), {r.payout, r.creditBefore, r.creditAfter});
        for (const StakeRecord& s : r.stakes) figures.push_back(s.paid);
        stakes += r.stakes.size();
      }
      for (const RunningPoint& p : credit) figures.push_back(p.credit);
      for (const RunningPoint& p : returned) figures.push_back(p.paid);
      for (const std::int64_t figure : figures)
        QVERIFY2(std::abs(figure) <= kMostWhole, qPrintable(QString::number(figure)));

      // Three races staking 30 each; the win bet on horse 1 paid 80 each.
      const bool betTotals = leftOut == QLatin1String("bet totals");
      QCOMPARE(all.byPrintedOdds.count(9), betTotals ? 0u : 1u);
      QCOMPARE(all.paid, betTotals ? 0 : 240);
      QCOMPARE(all.staked, betTotals ? 60 : 90);
      const bool lastRace = leftOut == QLatin1String("last race's figures");
      QCOMPARE(all.races, lastRace ? 2 : 3);
      QCOMPARE(game.races, lastRace ? 2 : 3);
      QCOMPARE(returned.back().race, lastRace ? 2 : 3);
      const bool race = leftOut == QLatin1String("race");
      QCOMPARE(races.size(), race ? 2u : 3u);
      QCOMPARE(stakes, race ? 4u : leftOut == QLatin1String("stake") ? 5u : 6u);
    }
  }

  // A stake counts as placed knowing its worth only if the card's true odds
  // were on the panel at its first credit.
  void StakesRecordTheOddsSeenWhenPlaced() {
    TrueOdds odds;
    odds.hitRate.fill(0.25);
    odds.returnPer10.fill(12.5);
    SeenOdds seen;
    seen.NewCard();
    seen.StakePlaced(0);  // before the figures came
    seen.Arrived(odds);
    seen.StakePlaced(1);  // after
    seen.StakePlaced(0);  // more on a stake placed blind
    const SeenOdds atStart = seen;
    seen.StakePlaced(2);  // the figures' arrival mid-race changes nothing kept
    QVERIFY(atStart.PlacedWith(0) == nullptr);
    QVERIFY(atStart.PlacedWith(1) != nullptr);
    QCOMPARE(atStart.PlacedWith(1)->hitRate[1], 0.25);
    QVERIFY(atStart.PlacedWith(2) == nullptr);
    QVERIFY(atStart.PlacedWith(kUnusedBetSlot) == nullptr);
    QVERIFY(atStart.PlacedWith(2000000000) == nullptr);
    // Stakes refunded and placed again count afresh; a new card forgets.
    seen.StakesRefunded();
    seen.StakePlaced(0);
    QVERIFY(seen.PlacedWith(0) != nullptr);
    seen.NewCard();
    seen.StakePlaced(0);
    QVERIFY(seen.PlacedWith(0) == nullptr);
  }

  // While another program holds the write lock, races wait in order and
  // are written once it lets go; the outage is said as it starts and as it
  // ends, and a second outage is said again.
  void WriterKeepsRacesThroughAnOutage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    { HistoryStore store(path); }
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    {
      HistoryWriter writer(path, kLastWait);
      // Heard on this thread, as the game hears them.
      QObject here;
      QList<HistoryNotice> said;
      int kept = 0;
      connect(&writer, &HistoryWriter::said, &here, [&](const HistoryNotice& n) { said << n; });
      connect(&writer, &HistoryWriter::kept, &here, [&] { ++kept; });
      for (int outage = 1; outage <= 2; ++outage) {
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        for (int i = 1; i <= 3; ++i)
          writer.Keep(MakeRace("g", (outage - 1) * 3 + i, 100, 1, 2, {Stake(0, 10)}));
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 2 * outage - 1, 30000);
        QCOMPARE(said.last().kind, HistoryNotice::Kind::WritesHeld);
        QCOMPARE(said.last().problem, HistoryProblem::Busy);
        QCOMPARE(said.last().file, path);
        QCOMPARE(kept, 3 * (outage - 1));
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        QTRY_COMPARE_WITH_TIMEOUT(kept, 3 * outage, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 2 * outage, 30000);
        QCOMPARE(said.last().kind, HistoryNotice::Kind::WritesResumed);
        QCOMPARE(said.last().races, 3);
      }
    }
    lock.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
    HistoryStore store(path);
    const auto races = store.LoadAll();
    QCOMPARE(races.size(), std::size_t{6});
    for (std::size_t i = 0; i < races.size(); ++i) QCOMPARE(races[i].raceNumber, int(i) + 1);
  }

  // The windows' store never waits for a lock, even one that stops reading,
  // and reads again once it is gone, having said nothing.
  void ReadingStoreWaitsForNoLockAndComesBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
      HistoryStore store(path);
      RaceRecord r = MakeRace("g", 1, 100, 1, 2, {Stake(0, 10)});
      QVERIFY(store.Record(r));
    }
    Told told;
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    {
      QSqlQuery lock(other);
      QVERIFY(lock.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
      QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
      QVERIFY(lock.exec(QStringLiteral("COMMIT")));
    }
    HistoryStore reading(path, told.Notifier(), HistoryAccess::Read);
    QVERIFY(!reading.IsEnabled());
    QVERIFY(reading.LoadAll().empty());
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
    QCOMPARE(reading.LoadAll().size(), std::size_t{1});
    QCOMPARE(reading.Totals().races, std::int64_t{1});
    QVERIFY(told.messages.isEmpty());
  }

  // Races set aside at a game's end are added first by the next writer, and
  // the journal goes only once they are all in; one of them already in the
  // file (a game ended before it could remove the journal) is not added
  // twice. A journal the game did not write is left where it is.
  void SetAsideRacesAreAddedOnceAtTheNextStart() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    const QString journal = RaceJournalPath(path);
    RaceRecord first = MakeRace("old", 1, 100, 1, 2, {Stake(0, 10, 0.2, 12.0)});
    RaceRecord second = MakeRace("old", 2, 90, 2, 1, {Stake(PairBetSlot(0), 20)});
    second.playedAtMs = first.playedAtMs + 1;
    {
      HistoryStore store(path);
      RaceRecord copy = first;
      QVERIFY(store.Record(copy));
    }
    QVERIFY(SaveRaceJournal(journal, {first, second}, nullptr));
    {
      HistoryWriter writer(path, kLastWait);
      QObject here;
      QList<HistoryNotice> said;
      connect(&writer, &HistoryWriter::said, &here, [&](const HistoryNotice& n) { said << n; });
      writer.Keep(MakeRace("new", 1, 100, 3, 4, {Stake(2, 30)}));
      QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 30000);
      QCOMPARE(said.first().kind, HistoryNotice::Kind::SetAsideAdded);
      QCOMPARE(said.first().races, 2);
      QVERIFY(!QFileInfo::exists(journal));
    }
    HistoryStore store(path);
    const auto races = store.LoadAll();
    QCOMPARE(races.size(), std::size_t{3});
    QCOMPARE(races[1].gameId, std::string("old"));
    QCOMPARE(races[1].raceNumber, 2);
    QCOMPARE(races[1].stakes.size(), std::size_t{1});
    QCOMPARE(races[1].stakes[0].paid, second.stakes[0].paid);
    QCOMPARE(races[2].gameId, std::string("new"));
    QCOMPARE(store.Totals().races, std::int64_t{3});

    // Not one of ours: left, and its races not taken.
    {
      QFile bad(journal);
      QVERIFY(bad.open(QIODevice::WriteOnly));
      bad.write(R"({"format": "galop-waiting-races-1", "races": [{"race": 1}]})");
    }
    {
      HistoryWriter writer(path, kLastWait);
      QObject here;
      QList<HistoryNotice> said;
      connect(&writer, &HistoryWriter::said, &here, [&](const HistoryNotice& n) { said << n; });
      QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 30000);
      QCOMPARE(said.first().kind, HistoryNotice::Kind::JournalUnreadable);
    }
    QVERIFY(QFileInfo::exists(journal));
    QCOMPARE(store.LoadAll().size(), std::size_t{3});
  }

  // Two games on one history: races one sets aside while the other takes
  // the journal's races in are kept, and neither writes over the other's.
  void JournalKeepsEveryGamesRaces() {
    QTemporaryDir dir;
    const QString journal = RaceJournalPath(dir.filePath(QStringLiteral("history.sqlite")));
    RaceRecord a = MakeRace("one", 1, 100, 1, 2, {Stake(0, 10)});
    RaceRecord b = MakeRace("one", 2, 90, 2, 1, {Stake(1, 20)});
    RaceRecord c = MakeRace("two", 1, 100, 3, 4, {Stake(2, 30)});
    c.playedAtMs = a.playedAtMs + 1;
    b.playedAtMs = a.playedAtMs + 2;
    const auto journalRaces = [&] {
      QStringList races;
      for (const RaceRecord& r : LoadRaceJournal(journal).races)
        races << QStringLiteral("%1/%2").arg(QString::fromStdString(r.gameId)).arg(r.raceNumber);
      return races.join(u' ');
    };
    QVERIFY(SaveRaceJournal(journal, {a, b}, nullptr));

    // The other game sets c aside, and b, which it had read from the
    // journal: each once, in the order settled.
    QVERIFY(AddToRaceJournal(journal, {c, b}, nullptr));
    QCOMPARE(journalRaces(), QStringLiteral("one/1 two/1 one/2"));

    // This game has put a and b into the history since it read the journal.
    const auto inHistory = [&](const RaceRecord& r) { return SameRace(r, a) || SameRace(r, b); };
    ForgetAddedJournalRaces(journal, inHistory);
    QCOMPARE(journalRaces(), QStringLiteral("two/1"));

    // Held by another game for long, the journal is left as it is.
    {
      QLockFile held(journal + QStringLiteral(".lock"));
      QVERIFY(held.tryLock(0));
      ForgetAddedJournalRaces(journal, [](const RaceRecord&) { return true; });
      QCOMPARE(journalRaces(), QStringLiteral("two/1"));
    }
    // With every race in the history, it goes.
    ForgetAddedJournalRaces(journal, [](const RaceRecord&) { return true; });
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY(!QFileInfo::exists(journal + QStringLiteral(".lock")));
  }

  // Two games started together on a history with a journal: both read the
  // journal and try to add its races, each on its own thread and connection
  // as two programs would. Round after round, every race is kept exactly
  // once, and the journal goes.
  void TwoGamesStartedTogetherAddTheJournalOnce() {
    constexpr int kRounds = 30;
    for (int round = 1; round <= kRounds; ++round) {
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("history.sqlite"));
      const QString journal = RaceJournalPath(path);
      {
        HistoryStore store(path);
        RaceRecord earlier = MakeRace("earlier", 1, 100, 1, 2, {Stake(0, 10)});
        QVERIFY(store.Record(earlier));
      }
      std::vector<RaceRecord> aside;
      for (int n = 1; n <= 3; ++n)
        aside.push_back(
            MakeRace("aside", n, 100, 1 + n, 1, {Stake(n, 10), Stake(PairBetSlot(n), 20)}));
      QVERIFY(SaveRaceJournal(journal, aside, nullptr));
      {
        HistoryWriter one(path, kLastWait);
        HistoryWriter two(path, kLastWait);
        // Both threads wake on the same turn of the event loop.
        QCoreApplication::processEvents();
        one.Keep(MakeRace("one", 1, 100, 3, 4, {Stake(2, 30)}));
        two.Keep(MakeRace("two", 1, 100, 5, 6, {Stake(4, 40)}));
      }
      HistoryStore store(path);
      QStringList kept;
      for (const RaceRecord& r : store.LoadAll())
        kept << QStringLiteral("%1/%2").arg(QString::fromStdString(r.gameId)).arg(r.raceNumber);
      kept.sort();
      QVERIFY2(kept.join(u' ') == QStringLiteral("aside/1 aside/2 aside/3 earlier/1 one/1 two/1"),
               qPrintable(QStringLiteral("round %1 kept %2").arg(round).arg(kept.join(u' '))));
      QCOMPARE(ReadFigures(store).races, 6);
      QCOMPARE(ReadFigures(store, "aside").races, 3);
      QCOMPARE(ReadFigures(store).staked, 10 + 3 * 30 + 30 + 40);
      QVERIFY2(!QFileInfo::exists(journal), qPrintable(QStringLiteral("round %1").arg(round)));
    }
  }

  // A full disk is said as such when it starts and when it ends, and the
  // race waiting meanwhile is written once there is room. Needs a small
  // file system of its own, which only root can make.
  void WriterSaysAFullDiskAndCatchesUp() {
    if (getuid() != 0) QSKIP("a small file system needs root to mount");
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(small));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=512k"), QStringLiteral("tmpfs"), small}) != 0)
      QSKIP("no small file system can be mounted here");
    const auto unmount = qScopeGuard([&] {
      QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), small});
    });
    const QString path = small + QStringLiteral("/history.sqlite");
    { HistoryStore store(path); }
    const QString filler = small + QStringLiteral("/filler");
    int sentRaces = 0;
    {
      HistoryWriter writer(path, kLastWait);
      QObject here;
      QList<HistoryNotice> said;
      int kept = 0;
      connect(&writer, &HistoryWriter::said, &here, [&](const HistoryNotice& n) { said << n; });
      connect(&writer, &HistoryWriter::kept, &here, [&] { ++kept; });
      writer.Keep(MakeRace("g", 1, 100, 1, 2, {Stake(0, 10)}));
      QTRY_COMPARE_WITH_TIMEOUT(kept, 1, 30000);
      {
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
      }
      // The file's free pages take a few races more; then the disk is full.
      int sent = 1;
      while (said.isEmpty() && sent < 400) {
        ++sent;
        writer.Keep(MakeRace("g", sent, 100, 2, 1, {Stake(1, 10), Stake(PairBetSlot(0), 20)}));
        QTRY_VERIFY_WITH_TIMEOUT(kept == sent || !said.isEmpty(), 30000);
      }
      QCOMPARE(said.size(), 1);
      QCOMPARE(said.first().kind, HistoryNotice::Kind::WritesHeld);
      QCOMPARE(said.first().problem, HistoryProblem::DiskFull);
      QCOMPARE(kept, sent - 1);
      QVERIFY(QFile::remove(filler));
      QTRY_COMPARE_WITH_TIMEOUT(kept, sent, 30000);
      QTRY_COMPARE_WITH_TIMEOUT(said.size(), 2, 30000);
      QCOMPARE(said.last().kind, HistoryNotice::Kind::WritesResumed);
      QCOMPARE(said.last().races, 1);
      sentRaces = sent;
    }
    HistoryStore store(path);
    const auto races = store.LoadAll();
    QCOMPARE(int(races.size()), sentRaces);
    QCOMPARE(races.back().stakes.size(), std::size_t{2});
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && QByteArray(argv[1]) == "--write-races")
    return WriteRaces(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                      QString::fromLocal8Bit(argv[4]).toInt());
  HistoryStoreTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_history_store.moc"
