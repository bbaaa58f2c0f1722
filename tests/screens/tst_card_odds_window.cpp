// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "BettingPanel.h"
#include "CardOddsModel.h"
#include "CardOddsWindow.h"
#include "ExactOdds.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "Language.h"
#include "PanelFont.h"
#include "RaceCard.h"
#include "RecordingPanel.h"
#include "ReturnBarDelegate.h"
#include "ScriptedRandom.h"
#include "TrueOdds.h"
#include "TrueOddsAdvisor.h"
#include "TrueOddsWords.h"

using namespace galop;
using galop::test::ScriptedRandom;

namespace {

constexpr int kSimulationMs = 60000;  // generous: sanitizer builds on a busy machine

// A card where `strong` is rated 9 and the other horses 2.
GameState CardState(int strong) {
  ScriptedRandom rnd;
  for (int h = 1; h <= kHorses; ++h) rnd.Push(h == strong ? 0.99f : 0.0f);
  galop::test::RecordingPanel texts;
  GameState state;
  DrawFirstCard(state, rnd, texts);
  return state;
}

// The text the window shows in `column` for the bet on odds slot `slot`.
QString Cell(const CardOddsWindow& window, int slot, int column) {
  return window.Model().data(window.Model().index(slot, column), Qt::DisplayRole).toString();
}

// The column as the view shows it, top to bottom.
QStringList ShownColumn(const CardOddsWindow& window, int column) {
  QAbstractItemModel* shown = window.View()->model();
  QStringList texts;
  for (int row = 0; row < shown->rowCount(); ++row)
    texts << shown->data(shown->index(row, column)).toString();
  return texts;
}

QString ReturnText(const TrueOdds& odds, int slot) {
  return QString::number(odds.returnPer10[static_cast<std::size_t>(slot)], 'f', 2);
}

}  // namespace

class CardOddsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallPanelFontSubstitutes(); }

  // The return's bar stops short of its figure, whatever the return and the
  // column's width: the figure stays readable.
  void returnBarClearOfItsFigure_data() {
    QTest::addColumn<double>("ret");
    QTest::addColumn<int>("width");
    for (int width : {90, 140, 260})
      for (double ret : {0.4, 9.99, 16.35, 20.0, 48.1})
        QTest::addRow("return %.2f in %d px", ret, width) << ret << width;
  }

  void returnBarClearOfItsFigure() {
    QFETCH(double, ret);
    QFETCH(int, width);
    QTableView view;
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QString::number(ret, 'f', 2), Qt::DisplayRole);
    model.setData(model.index(0, 0), ret, CardOddsModel::kReturnRole);
    if (CardOddsModel::IsValue(ret)) {
      QFont bold;
      bold.setBold(true);
      model.setData(model.index(0, 0), bold, Qt::FontRole);
    }
    view.setModel(&model);
    ReturnBarDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(0, 0, width, 30);
    QImage cell(option.rect.size(), QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
      QPainter painter(&cell);
      delegate.paint(&painter, option, model.index(0, 0));
    }
    // The bar is coloured; the figure and the dashed mark at 10 are dark,
    // the mark from top to bottom, the figure only mid-height.
    int barEnd = -1;
    int figureStart = width;
    for (int x = 0; x < width; ++x) {
      const bool mark = qGray(cell.pixel(x, 2)) < 128;
      for (int y = 0; y < cell.height(); ++y) {
        const QColor colour = cell.pixelColor(x, y);
        if (colour.hsvSaturation() > 30)
          barEnd = x;
        else if (!mark && qGray(colour.rgb()) < 128)
          figureStart = std::min(figureStart, x);
      }
    }
    QVERIFY2(barEnd >= 0 || ret < 1.0, "no bar drawn");
    QVERIFY2(figureStart < width, "no figure drawn");
    QVERIFY2(
        barEnd < figureStart,
        qPrintable(
            QStringLiteral("bar ends at %1, figure starts at %2").arg(barEnd).arg(figureStart)));
  }

  // Fed by the panel's advisor: each card with its own figures, at once;
  // held, as at the program's start, computing until released.
  void followsEachCardAndIsNeverStale() {
    const GameState first = CardState(1);
    const GameState second = CardState(7);
    const TrueOdds firstOdds = galop::ExactTrueOdds(CardOf(first));
    const TrueOdds secondOdds = galop::ExactTrueOdds(CardOf(second));
    BettingPanel panel;
    TrueOddsAdvisor advisor(panel);
    CardOddsWindow window;
    connect(&advisor, &TrueOddsAdvisor::newCard, &window, &CardOddsWindow::OnNewCard);
    connect(&advisor, &TrueOddsAdvisor::oddsReady, &window, &CardOddsWindow::OnOdds);

    advisor.SetHeld(true);
    advisor.OnNewCard(first);
    QCOMPARE(window.Model().rowCount(), 28);
    QCOMPARE(Cell(window, 0, CardOddsModel::kPrinted), QStringLiteral("2"));  // rated 9: pays 1
    QCOMPARE(Cell(window, 0, CardOddsModel::kReturn), galop::TrueOddsWords::Computing());
    advisor.SetHeld(false);
    QVERIFY(window.Model().Ready());
    for (int slot = 0; slot < 28; ++slot)
      QCOMPARE(Cell(window, slot, CardOddsModel::kReturn), ReturnText(firstOdds, slot));

    advisor.OnNewCard(second);
    QCOMPARE(Cell(window, 6, CardOddsModel::kPrinted), QStringLiteral("2"));
    for (int slot = 0; slot < 28; ++slot)
      QCOMPARE(Cell(window, slot, CardOddsModel::kReturn), ReturnText(secondOdds, slot));
  }

  // The game makes the window only when it is first shown. Opened once the
  // card's figures are on the panel, it shows them at once, on that card;
  // then it follows the next card.
  void madeLateItShowsTheCardOfTheMoment() {
    StdRandomSource rnd(3u);
    galop::test::FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    const auto computing = [&game] {
      for (const QWidget* control : game.Panel().findChildren<QWidget*>())
        if (control->toolTip().contains(galop::TrueOddsWords::Computing())) return true;
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!computing(), kSimulationMs);

    game.ShowCardOdds();
    const CardOddsWindow& window = game.CardOdds();
    QVERIFY(window.isVisible());
    QVERIFY(window.Model().Ready());
    CardOddsWindow cardOnly;
    cardOnly.OnNewCard(CardOf(game.State()));
    for (int slot = 0; slot < 28; ++slot) {
      QCOMPARE(Cell(window, slot, CardOddsModel::kPrinted),
               Cell(cardOnly, slot, CardOddsModel::kPrinted));
      QVERIFY(Cell(window, slot, CardOddsModel::kReturn) != galop::TrueOddsWords::Computing());
    }

    game.NewGame();
    QVERIFY(window.Model().Ready());
    cardOnly.OnNewCard(CardOf(game.State()));
    for (int slot = 0; slot < 28; ++slot)
      QCOMPARE(Cell(window, slot, CardOddsModel::kPrinted),
               Cell(cardOnly, slot, CardOddsModel::kPrinted));
  }

  // The window's odds are the panel's own, number for number: a win label
  // shows one more than the bet pays, a pair label what it pays.
  void printedOddsReadAsThePanelShowsThem() {
    for (int strong : {1, 4, 7}) {
      ScriptedRandom rnd;
      for (int h = 1; h <= kHorses; ++h)
        rnd.Push(h == strong ? 0.99f : 0.3f * static_cast<float>(h) / 7);
      BettingPanel panel;
      GameState state;
      DrawFirstCard(state, rnd, panel);
      CardOddsWindow window;
      window.OnNewCard(CardOf(state));
      for (int slot = 0; slot < 28; ++slot)
        QCOMPARE(Cell(window, slot, CardOddsModel::kPrinted),
                 panel.OddsLabel(slot)->text().trimmed());
    }
  }

  // Numbers sort as numbers ("9" before "12"), in either direction, on any column.
  void sortsByAnyColumn_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("printed odds") << int{CardOddsModel::kPrinted};
    QTest::newRow("pays") << int{CardOddsModel::kPays};
    QTest::newRow("true chance") << int{CardOddsModel::kChance};
    QTest::newRow("return") << int{CardOddsModel::kReturn};
  }
  void sortsByAnyColumn() {
    QFETCH(int, column);
    const GameState state = CardState(3);
    const TrueOdds odds = ExactTrueOdds(CardOf(state));
    CardOddsWindow window;
    window.OnNewCard(CardOf(state));
    window.OnOdds(odds);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      window.View()->sortByColumn(column, order);
      QAbstractItemModel* shown = window.View()->model();
      QList<double> keys;
      for (int row = 0; row < shown->rowCount(); ++row)
        keys << QLocale().toDouble(
            shown->data(shown->index(row, column)).toString().remove(QLocale().percent()));
      QCOMPARE(keys.size(), 28);
      QList<double> sorted = keys;
      std::sort(sorted.begin(), sorted.end());
      if (order == Qt::DescendingOrder) std::reverse(sorted.begin(), sorted.end());
      QCOMPARE(keys, sorted);
      QVERIFY(keys.first() != keys.last());  // the card's bets differ
    }
  }

  // Only a return above 10 per 10 is marked; exactly 10 is not worth it.
  void marksTheBetsWorthMoreThanTheyCost() {
    const GameState state = CardState(3);
    TrueOdds odds;
    odds.complete = true;
    for (std::size_t s = 0; s < 28; ++s) {
      odds.odds[s] = CardOf(state).Odds[s];
      odds.hitRate[s] = 0.01;
      odds.returnPer10[s] = 5.0;
    }
    odds.returnPer10[2] = 12.5;
    odds.returnPer10[9] = 10.0;
    odds.returnPer10[20] = 10.01;
    CardOddsWindow window;
    window.OnNewCard(CardOf(state));
    window.OnOdds(odds);
    const CardOddsModel& model = window.Model();
    for (int slot = 0; slot < 28; ++slot) {
      const bool value = slot == 2 || slot == 20;
      const QModelIndex cell = model.index(slot, CardOddsModel::kValue);
      QCOMPARE(!cell.data().toString().isEmpty(), value);
      QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), value);
      // A screen reader hears the mark on its own cell, and the whole bet once, on the bet.
      QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(),
               value ? QStringLiteral("Worth it") : QStringLiteral("Not worth it"));
      const QModelIndex bet = model.index(slot, CardOddsModel::kBet);
      QCOMPARE(
          bet.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("worth more")),
          value);
      QVERIFY(cell.data(Qt::AccessibleDescriptionRole).isNull());
    }
    // Sorted by value, the marked bets come first.
    window.View()->sortByColumn(CardOddsModel::kValue, Qt::DescendingOrder);
    const QStringList bets = ShownColumn(window, CardOddsModel::kBet);
    QCOMPARE(bets.mid(0, 2), (QStringList{QStringLiteral("Win 3"), Cell(window, 20, 0)}));
  }

  void trueOddsSwitchedOffHidesTheirColumns() {
    const GameState state = CardState(3);
    CardOddsWindow window;
    window.OnNewCard(CardOf(state));
    window.OnOdds(ExactTrueOdds(CardOf(state)));
    // Gone from the table, not only from sight: a screen reader finds three
    // columns, and no true chance in them.
    window.SetShowTrueOdds(false);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.View());
    QVERIFY(table != nullptr && table->tableInterface() != nullptr);
    QCOMPARE(table->tableInterface()->columnCount(), 3);
    QCOMPARE(table->tableInterface()->rowCount(), 28);
    for (int column = 0; column < 3; ++column)
      QVERIFY(
          !table->tableInterface()->columnDescription(column).contains(QStringLiteral("chance")));
    QCOMPARE(ShownColumn(window, CardOddsModel::kPays).size(), 28);
    window.SetShowTrueOdds(true);
    QCOMPARE(table->tableInterface()->columnCount(), 6);
    QCOMPARE(window.View()->horizontalHeader()->sectionResizeMode(CardOddsModel::kReturn),
             QHeaderView::Stretch);
    QVERIFY(!window.View()->isColumnHidden(CardOddsModel::kReturn));
  }

  // An open window follows a change of language: its title, headings, bets
  // and marks, and what it says of the figures.
  void speaksTheChosenLanguage() {
    const GameState state = CardState(3);
    TrueOdds odds;
    odds.complete = true;
    for (std::size_t s = 0; s < 28; ++s) {
      odds.odds[s] = CardOf(state).Odds[s];
      odds.hitRate[s] = 0.5;
      odds.returnPer10[s] = s == 8 ? 12.0 : 5.0;
    }
    ChooseLanguage(LanguageChoice::English);
    CardOddsWindow window;
    window.OnNewCard(CardOf(state));
    window.OnOdds(odds);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&] {
      const QAbstractItemModel* view = window.View()->model();
      return QStringList{window.windowTitle(),
                         view->headerData(CardOddsModel::kBet, Qt::Horizontal).toString(),
                         view->headerData(CardOddsModel::kReturn, Qt::Horizontal).toString(),
                         Cell(window, 0, CardOddsModel::kBet),
                         Cell(window, 8, CardOddsModel::kBet),
                         Cell(window, 8, CardOddsModel::kValue),
                         window.findChild<QLabel*>()->text()};
    };
    const QStringList english{"GALOP — This card's odds",
                              "Bet",
                              "Return per 10",
                              "Win 1",
                              "Pair 1-3",
                              "Worth it",
                              "Bets in bold green return more than they cost.\n"
                              "Every chance is computed from the rules, not counted from races."};
    QCOMPARE(shown(), english);

    ChooseLanguage(LanguageChoice::Japanese);
    const QStringList japanese{"GALOP — このカードのオッズ",
                               "賭け",
                               "10 あたりの払戻",
                               "単勝 1",
                               "連勝 1-3",
                               "買い",
                               "太字の緑の賭けは、賭け金より多く戻ります。\n"
                               "どの確率もレースを数えたものではなく、ルールから計算したもの。"};
    QTRY_COMPARE_WITH_TIMEOUT(shown(), japanese, 20000);
    ChooseLanguage(LanguageChoice::English);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), english, 20000);
  }
};

QTEST_MAIN(CardOddsWindowTest)
#include "tst_card_odds_window.moc"
