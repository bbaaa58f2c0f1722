#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

#include "HistoryCsv.h"
#include "HistoryStore.h"
#include "Language.h"
#include "StatisticsWindow.h"

using namespace galop;

namespace {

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
      }
      for (QAbstractSeries* series : view->chart()->series()) {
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
};

QTEST_MAIN(StatisticsWindowTest)
#include "tst_statistics_window.moc"
