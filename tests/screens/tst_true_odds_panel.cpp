// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "ExactOdds.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "PanelFont.h"
#include "RaceCard.h"
#include "RaceScreen.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"
#include "TrueOdds.h"
#include "TrueOddsAdvisor.h"
#include "TrueOddsWords.h"

using galop::BettingPanel;
using galop::Game;
using galop::GameState;
using galop::test::FakeSoundService;
using galop::test::ScriptedRandom;

namespace {

constexpr int kFirstShowingMs = 60000;  // generous: sanitizer builds on a busy machine

// A card where `strong` is rated 9 and the other horses 2.
void PushCard(ScriptedRandom& rnd, int strong) {
  for (int h = 1; h <= galop::kHorses; ++h) rnd.Push(h == strong ? 0.99f : 0.0f);
}

GameState CardState(int strong) {
  ScriptedRandom rnd;
  PushCard(rnd, strong);
  galop::test::RecordingPanel texts;
  GameState state;
  galop::DrawFirstCard(state, rnd, texts);
  return state;
}

// The tooltip of every bet slot (7 left empty) for `state`'s card, worked out
// here without the panel.
std::array<QString, 29> ExpectedTips(const GameState& state) {
  const galop::TrueOdds odds = galop::ExactTrueOdds(galop::CardOf(state));
  std::array<QString, 29> tips{};
  for (int slot = 0; slot <= 28; ++slot)
    if (galop::IsBetSlot(slot))
      tips[static_cast<std::size_t>(slot)] = galop::TrueOddsWords::Tooltip(
          galop::WorthOf(odds, galop::OddsSlotOfBetSlot(slot)).value());
  return tips;
}

// The win chance a win bet's tooltip states, in percent; -1 when it states none.
double WinPercent(const QString& tip) {
  static const QRegularExpression kChance(
      QStringLiteral("^Win \\d — finishes first in (\\d+\\.\\d\\d)% of races"));
  const QRegularExpressionMatch match = kChance.match(tip);
  return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

QString Computing() {
  return galop::TrueOddsWords::Computing();
}

// Every bet button and its odds label show `tips`, as tooltip and at the end
// of the accessible description.
void VerifyPanelShows(BettingPanel& panel, const std::array<QString, 29>& tips) {
  for (int slot = 0; slot <= 28; ++slot) {
    if (!galop::IsBetSlot(slot)) continue;
    const QString& tip = tips[static_cast<std::size_t>(slot)];
    QPushButton* button = panel.BetButton(slot);
    QLabel* label = panel.OddsLabel(galop::OddsSlotOfBetSlot(slot));
    QCOMPARE(button->toolTip(), tip);
    QCOMPARE(label->toolTip(), tip);
    QVERIFY2(button->accessibleDescription().endsWith(QStringLiteral(". ") + tip),
             qPrintable(button->accessibleDescription()));
    QCOMPARE(label->accessibleDescription(), label->text().trimmed() + QStringLiteral(". ") + tip);
  }
}

// Every tooltip a widget is given, in order.
class TooltipLog : public QObject {
 public:
  explicit TooltipLog(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  const QStringList& Texts() const { return texts_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::ToolTipChange) texts_ << widget_.toolTip();
    return false;
  }

 private:
  QWidget& widget_;
  QStringList texts_;
};

}  // namespace

// The real chance and return of each bet, on the betting panel's tooltips.
class TrueOddsPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { galop::InstallPanelFontSubstitutes(); }

  void tooltipsFollowEachCardOfAGame() {
    ScriptedRandom rnd;
    PushCard(rnd, 1);
    rnd.Push(0.0f);  // the boost: n = 8, nine passes, all on horse 1
    rnd.Push(9, 0.0f);
    rnd.Push(7 * 199, 0.3f);  // the steps
    PushCard(rnd, 7);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    BettingPanel& panel = game.Panel();
    const auto firstTips = ExpectedTips(game.State());

    // Until the panel is first shown the figures wait: computing.
    QCOMPARE(panel.BetButton(0)->toolTip(), Computing());
    QCOMPARE(panel.OddsLabel(27)->toolTip(), Computing());

    QTRY_COMPARE_WITH_TIMEOUT(panel.BetButton(0)->toolTip(), firstTips[0], kFirstShowingMs);
    VerifyPanelShows(panel, firstTips);
    // Rated 9 against six horses rated 2: the favourite nearly always wins.
    QVERIFY2(WinPercent(panel.BetButton(0)->toolTip()) > 90.0, qPrintable(firstTips[0]));
    QVERIFY(WinPercent(panel.OddsLabel(6)->toolTip()) < 5.0);

    // A stake rewrites the button's description; the true odds stay on it.
    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);
    QCOMPARE(panel.BetButton(0)->accessibleDescription(),
             QStringLiteral("Stake 10. ") + firstTips[0]);

    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    galop::RaceScreen* race = game.Race();
    QVERIFY(race != nullptr);
    for (int tick = 1; tick <= galop::kEndTick; ++tick) race->RaceTimerTick();
    race->ReturnTimerTick();
    QVERIFY(panel.isVisible());
    QCOMPARE(game.State().RaceNumber, 2);

    // The new card's figures are there as soon as the card is.
    const auto secondTips = ExpectedTips(game.State());
    QCOMPARE(panel.BetButton(0)->accessibleDescription(),
             QStringLiteral("No stake. ") + secondTips[0]);
    VerifyPanelShows(panel, secondTips);
    QVERIFY(WinPercent(panel.BetButton(6)->toolTip()) > 90.0);
    QVERIFY(WinPercent(panel.BetButton(0)->toolTip()) < 5.0);
    QCOMPARE(rnd.Remaining(), std::size_t{0});
  }

  // A new card's figures replace the old card's straight away: no
  // "computing" in between and never the old card's figures on the new card.
  void aNewCardReplacesTheFiguresAtOnce() {
    const GameState first = CardState(1);
    const GameState second = CardState(7);
    const auto firstTips = ExpectedTips(first);
    const auto secondTips = ExpectedTips(second);
    BettingPanel panel;
    galop::TrueOddsAdvisor advisor(panel);
    TooltipLog shown(*panel.BetButton(0));
    advisor.OnNewCard(first);
    VerifyPanelShows(panel, firstTips);
    advisor.OnNewCard(second);
    VerifyPanelShows(panel, secondTips);
    QCOMPARE(shown.Texts(), (QStringList{firstTips[0], secondTips[0]}));
  }

  // The player quits, or the program ends, while the first card's figures
  // still wait for the panel to be shown.
  void endingMidSimulationIsSafe_data() {
    QTest::addColumn<bool>("quitFirst");
    QTest::newRow("destroyed") << false;
    QTest::newRow("quit, then destroyed") << true;
  }

  void endingMidSimulationIsSafe() {
    QFETCH(bool, quitFirst);
    ScriptedRandom rnd;
    PushCard(rnd, 1);
    FakeSoundService sound;
    auto game = std::make_unique<Game>(rnd, sound);
    game->Start();
    QCOMPARE(game->Panel().BetButton(0)->toolTip(), Computing());
    if (quitFirst) QTest::mouseClick(game->Panel().QuitButton(), Qt::LeftButton);

    game.reset();
    // Whatever was posted for the panel's first showing must find nothing
    // to touch.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
};

QTEST_MAIN(TrueOddsPanelTest)
#include "tst_true_odds_panel.moc"
