// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

#include "HistoryCsv.h"
#include "HistoryCsvReader.h"
#include "HistoryStore.h"
#include "Language.h"
#include "StatisticsWindow.h"

using namespace galop;
using galop::test::ReadHistoryCsv;

namespace {

// How long the window's readings of a history that would take hours may
// take all together: each is ended by SQLite's guard after a second.
constexpr int kSlowReadingLimitMs = 30000;

RaceRecord Race(const std::string& game, int number, std::int64_t before, std::int64_t paid) {
  RaceRecord r;
  r.gameId = game;
  r.raceNumber = number;
  r.playedAtMs = 1700000000000 + number;
  for (int i = 0; i < kHorses; ++i) r.places[static_cast<std::size_t>(i)] = i;
  r.odds.fill(5);
  StakeRecord s;
  s.betSlot = 0;
  s.stake = 10;
  s.trueOddsReady = true;
  s.hitRate = 0.2;
  s.returnPer10 = 10.0;
  s.paid = paid;
  r.stakes = {s};
  r.payout = paid;
  r.creditBefore = before;
  r.creditAfter = before - 10 + paid;
  return r;
}

bool IsWhole(qreal v) {
  return v == std::floor(v);
}

QPushButton* ButtonNamed(QWidget& window, const QString& name) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->accessibleName() == name) return b;
  return nullptr;
}

// The figures' table: row heading to the texts of this game and all games.
QMap<QString, QStringList> FiguresOf(QWidget& window) {
  QMap<QString, QStringList> rows;
  auto* figures = window.findChild<QTableWidget*>();
  for (int i = 0; figures && i < figures->rowCount(); ++i)
    rows[figures->verticalHeaderItem(i)->text()] = {figures->item(i, 0)->text(),
                                                    figures->item(i, 1)->text()};
  return rows;
}

// The second program of the slow-reading test: the statistics window on the
// history at `path`, opened for reading as the game opens it, and shown once.
int RefreshStatistics(const QString& path) {
  ChooseLanguage(LanguageChoice::English);
  HistoryStore store(path, {}, HistoryAccess::Read);
  StatisticsWindow window(store);
  window.SetGame("g");
  window.Refresh();
  return window.RaceCount() == 0 ? 0 : 1;
}

}  // namespace

class StatisticsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The window is written in English; its texts are checked in English
  // unless a test chooses otherwise.
  void initTestCase() { ChooseLanguage(LanguageChoice::English); }

  void ShowsThisGameBesideAllGames() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    for (RaceRecord r : {Race("old", 1, 100, 0), Race("now", 1, 100, 50), Race("now", 2, 140, 0)})
      QVERIFY(store.Record(r));
    StatisticsWindow window(store);
    window.SetGame("now");
    window.Refresh();
    auto* figures = window.findChild<QTableWidget*>();
    QVERIFY(figures);
    QCOMPARE(figures->verticalHeaderItem(0)->text(), QStringLiteral("Races"));
    QCOMPARE(figures->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(figures->item(0, 1)->text(), QStringLiteral("3"));
    QCOMPARE(figures->item(2, 0)->text(), QStringLiteral("50"));   // paid
    QCOMPARE(figures->item(4, 0)->text(), QStringLiteral("140"));  // best credit
    // Figures line up on the right, in every table; only the race list's
    // first column, its dates, is text.
    for (const QTableView* table : window.findChildren<QTableView*>()) {
      const QAbstractItemModel& cells = *table->model();
      QVERIFY(cells.rowCount() > 0);
      const int firstFigure = qobject_cast<const QTableWidget*>(table) ? 0 : 1;
      for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = firstFigure; c < cells.columnCount(); ++c) {
          const QModelIndex cell = cells.index(r, c);
          QVERIFY2(cells.data(cell, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                   qPrintable(cells.data(cell).toString()));
        }
      }
    }
  }

  // Races and credits are whole numbers, and so are the charts' ticks,
  // however many races there are, none included; every point stays inside.
  void ChartsTickOnWholeNumbers_data() {
    QTest::addColumn<int>("races");
    for (int races : {0, 1, 3, 8, 37, 250}) QTest::addRow("%d races", races) << races;
  }
  void ChartsTickOnWholeNumbers() {
    QFETCH(int, races);
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    std::int64_t credit = 100;
    for (int n = 1; n <= races; ++n) {
      RaceRecord race = Race("now", n, credit, n % 3 == 0 ? 50 : 0);
      credit = race.creditAfter;
      QVERIFY(store.Record(race));
    }
    StatisticsWindow window(store);
    window.SetGame("now");
    window.Refresh();

    const auto charts = window.findChildren<QChartView*>();
    QCOMPARE(charts.size(), 2);
    // An empty chart says why it is empty.
    const QStringList titles = {charts[0]->chart()->title(), charts[1]->chart()->title()};
    if (races == 0)
      QCOMPARE(titles, QStringList({QStringLiteral("Credit over this game's races: none yet"),
                                    QStringLiteral("Paid against expected: no stakes with true "
                                                   "odds yet")}));
    else
      QCOMPARE(titles, QStringList({QStringLiteral("Credit over this game's races"),
                                    QStringLiteral("Paid against expected, all games")}));
    for (QChartView* view : charts) {
      const QString title = view->chart()->title();
      for (QAbstractAxis* axis : view->chart()->axes()) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        QVERIFY2(values, qPrintable(title));
        QCOMPARE(values->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(values->labelFormat(), QStringLiteral("%d"));
        QVERIFY2(values->tickInterval() >= 1 && IsWhole(values->tickInterval()), qPrintable(title));
        QVERIFY2(IsWhole(values->tickAnchor()) && IsWhole(values->min()), qPrintable(title));
        QVERIFY2(values->max() > values->min(), qPrintable(title));
        // Races and credits are never negative, and each axis says what it counts.
        QCOMPARE(values->min(), 0.0);
        QVERIFY2(!values->titleText().isEmpty(), qPrintable(title));
      }
      for (QAbstractSeries* series : view->chart()->series()) {
        // A lone race shows as a point.
        QVERIFY2(static_cast<QLineSeries*>(series)->pointsVisible(), qPrintable(title));
        for (const QPointF& point : static_cast<QLineSeries*>(series)->points()) {
          for (QAbstractAxis* axis : series->attachedAxes()) {
            const auto* values = static_cast<QValueAxis*>(axis);
            const qreal v = axis->orientation() == Qt::Horizontal ? point.x() : point.y();
            QVERIFY2(v >= values->min() && v <= values->max(), qPrintable(title));
          }
        }
      }
    }
  }

  // A screen reader hears each chart's gist, and the luck sentence itself.
  void ChartsAndLuckAreSaid() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    // Credit 100, 90, 130 (paid 50), 120: the highest in the middle.
    std::int64_t credit = 100;
    for (int n = 1; n <= 3; ++n) {
      RaceRecord race = Race("now", n, credit, n == 2 ? 50 : 0);
      credit = race.creditAfter;
      QVERIFY(store.Record(race));
    }
    StatisticsWindow window(store);
    window.SetGame("now");
    window.Refresh();
    const auto charts = window.findChildren<QChartView*>();
    QCOMPARE(charts.size(), 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(charts[0])->text(QAccessible::Name),
             QStringLiteral("Credit over 3 race(s): from 100 to 120, highest 130"));
    // Three stakes of 10 at a return of 10 per 10: 30 expected.
    QCOMPARE(QAccessible::queryAccessibleInterface(charts[1])->text(QAccessible::Name),
             QStringLiteral("Over 3 race(s): paid 50 against 30 expected"));

    QLabel* luck = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>())
      if (label->text().startsWith(QStringLiteral("This game: "))) luck = label;
    QVERIFY(luck != nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(luck)->text(QAccessible::Name), luck->text());

    // Cleared, the charts say they are empty.
    QVERIFY(store.Clear());
    window.Refresh();
    QCOMPARE(QAccessible::queryAccessibleInterface(charts[0])->text(QAccessible::Name),
             QStringLiteral("Credit over this game's races: none yet"));
  }

  // A change of language reaches the open window: title, figures and the
  // race list's headings, and back.
  void FollowsTheChosenLanguage() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    RaceRecord race = Race("now", 1, 100, 50);
    QVERIFY(store.Record(race));
    StatisticsWindow window(store);
    window.SetGame("now");
    window.Refresh();
    window.show();
    auto* figures = window.findChild<QTableWidget*>();
    QTableView* list = nullptr;  // the race list: the one table view that is no QTableWidget
    for (QTableView* view : window.findChildren<QTableView*>())
      if (!qobject_cast<QTableWidget*>(view)) list = view;
    QVERIFY(figures && list);
    const auto heading = [list] {
      return list->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    const auto backToEnglish = qScopeGuard([] { ChooseLanguage(LanguageChoice::English); });

    ChooseLanguage(LanguageChoice::Japanese);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString::fromUtf8("GALOP — 成績"), 20000);
    QCOMPARE(figures->verticalHeaderItem(0)->text(), QString::fromUtf8("レース数"));
    QCOMPARE(heading(), QString::fromUtf8("日時"));

    ChooseLanguage(LanguageChoice::English);
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("GALOP — Statistics"), 20000);
    QCOMPARE(figures->verticalHeaderItem(0)->text(), QStringLiteral("Races"));
    QCOMPARE(heading(), QStringLiteral("When"));
  }

  // Clearing asks first; a "no" keeps every race.
  void ClearAsksFirst() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    RaceRecord r = Race("g", 1, 100, 50);
    QVERIFY(store.Record(r));
    StatisticsWindow window(store);
    window.Refresh();
    QStringList asked;
    bool answer = false;
    window.SetConfirm([&](const QString& q) {
      asked << q;
      return answer;
    });
    QPushButton* clear = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->accessibleName() == QStringLiteral("Clear statistics")) clear = b;
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(store.LoadAll().size(), std::size_t{1});
    answer = true;
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QVERIFY(store.LoadAll().empty());
    QCOMPARE(window.RaceCount(), 0);
  }

  void ExportWritesEveryStake() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    for (RaceRecord r : {Race("g", 1, 100, 50), Race("g", 2, 140, 0)}) QVERIFY(store.Record(r));
    StatisticsWindow window(store);
    window.Refresh();
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    window.SetChooseFile([&] { return path; });
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->accessibleName() == QStringLiteral("Export the history as CSV"))
        QTest::mouseClick(b, Qt::LeftButton);
    const auto back = ReadHistoryCsv(path);
    QVERIFY(back.has_value());
    QCOMPARE(back->size(), std::size_t{2});
    QCOMPARE((*back)[0].payout, 50);
  }

  // A figure with nothing behind it reads "—", never a 0 that looks
  // earned: a game with no race yet, a kind of bet never played, stakes
  // without true odds.
  void NothingBehindAFigureShowsADash() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    RaceRecord race = Race("old", 1, 100, 50);  // one win stake
    race.stakes.front().trueOddsReady = false;
    QVERIFY(store.Record(race));
    StatisticsWindow window(store);
    window.SetGame("new");
    window.Refresh();
    const QMap<QString, QStringList> rows = FiguresOf(window);
    const QString dash = QStringLiteral("—");
    const struct {
      const char* row;
      const char* thisGame;
      const char* allGames;
    } kCases[] = {
        {"Races", "0", "1"},
        {"Staked", "0", "10"},
        {"Best credit", "—", "140"},
        {"Longest run of races with a payout", "—", "1"},
        {"Win bets: hit rate", "—", "100.0%"},
        {"Win bets: return per 10", "—", "50.0"},
        {"Pair bets: hit rate", "—", "—"},
        {"Pair bets: return per 10", "—", "—"},
        {"Expected by the true odds", "—", "—"},
        {"Paid on those stakes", "—", "—"},
        {"Difference (usual range)", "—", "—"},
    };
    for (const auto& c : kCases)
      QCOMPARE(rows.value(QString::fromUtf8(c.row)),
               QStringList({QString::fromUtf8(c.thisGame), QString::fromUtf8(c.allGames)}));
  }

  // What can do nothing is disabled: Clear with no race kept, Replay with
  // no race chosen.
  void ButtonsActOnlyWhenTheyCan() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    StatisticsWindow window(store);
    window.SetReplay([](const RaceRecord&) {});
    window.Refresh();
    QPushButton* clear = ButtonNamed(window, QStringLiteral("Clear statistics"));
    QPushButton* replay = ButtonNamed(window, QStringLiteral("Replay the chosen race"));
    QVERIFY(clear && replay);
    QVERIFY(!clear->isEnabled());
    QVERIFY(!replay->isEnabled());

    RaceRecord race = Race("g", 1, 100, 0);
    QVERIFY(store.Record(race));
    window.Refresh();
    QVERIFY(clear->isEnabled());
    QVERIFY(!replay->isEnabled());
    QTableView* list = nullptr;
    for (QTableView* view : window.findChildren<QTableView*>())
      if (!qobject_cast<QTableWidget*>(view)) list = view;
    QVERIFY(list);
    list->selectRow(0);
    QVERIFY(replay->isEnabled());
    list->clearSelection();
    QVERIFY(!replay->isEnabled());
  }

  // A history edited so that reading its races takes hours (a view in the
  // table's place that first counts to a million million): SQLite's guard
  // ends each reading, the window shows within seconds with no races, and
  // the game says once that the history could not be read. Run as a second
  // program, so that a reading nothing ends is seen to run on, and stopped.
  void AReadingThatRunsOnIsEnded() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    {
      HistoryStore store(path);
      for (RaceRecord r : {Race("g", 1, 100, 50), Race("g", 2, 140, 0)}) QVERIFY(store.Record(r));
    }
    {
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("ALTER TABLE races RENAME TO races_kept")));
      QVERIFY(q.exec(QStringLiteral(
          "CREATE VIEW races AS SELECT * FROM races_kept WHERE (WITH RECURSIVE c(x) AS"
          " (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000000)"
          " SELECT max(x) FROM c) > 0")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));

    QProcess reader;
    QElapsedTimer took;
    took.start();
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--refresh"), path});
    const bool ended = reader.waitForFinished(kSlowReadingLimitMs);
    if (!ended) {
      reader.kill();
      reader.waitForFinished();
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("the statistics were still being read after %1 s")
                                   .arg(kSlowReadingLimitMs / 1000)));
    qInfo("the statistics window showed after %lld ms", took.elapsed());
    const QString said = QString::fromLocal8Bit(reader.readAllStandardError());
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QVERIFY2(reader.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.count(QStringLiteral("could not be read")) == 1, qPrintable(said));
  }

  // Clearing cannot be undone, so the question's default is Cancel: a
  // player who just presses Enter keeps every race.
  void ClearDefaultsToCancel() {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    RaceRecord race = Race("g", 1, 100, 50);
    QVERIFY(store.Record(race));
    StatisticsWindow window(store);
    window.Refresh();
    window.show();
    QString question;
    QString defaultButton;
    std::function<void()> answer = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) {
        QTimer::singleShot(50, answer);
        return;
      }
      question = box->text();
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      QTest::keyClick(box, Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    QTest::mouseClick(ButtonNamed(window, QStringLiteral("Clear statistics")), Qt::LeftButton);
    QVERIFY2(question.contains(QStringLiteral("cannot be undone")), qPrintable(question));
    QCOMPARE(defaultButton.remove(u'&'), QStringLiteral("Cancel"));
    QCOMPARE(store.LoadAll().size(), std::size_t{1});
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  if (argc == 3 && QByteArray(argv[1]) == "--refresh")
    return RefreshStatistics(QString::fromLocal8Bit(argv[2]));
  StatisticsWindowTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "tst_statistics_window.moc"
