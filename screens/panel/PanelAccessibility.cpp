#include "PanelAccessibility.h"

#include <QLabel>
#include <QPushButton>

#include "BetSlots.h"
#include "BettingPanel.h"

namespace galop {

namespace {

QString PairText(const HorsePair& pair) {
  return QStringLiteral("%1-%2").arg(pair.a).arg(pair.b);
}

constexpr const char* kTrueOddsNote = "galopTrueOddsNote";

// The control's own description followed by its true odds, when known.
QString WithTrueOddsNote(const QWidget& control, const QString& own) {
  const QString note = control.property(kTrueOddsNote).toString();
  return note.isEmpty() ? own : BettingPanel::tr("%1. %2").arg(own, note);
}

}  // namespace

void DescribePanelForAccessibility(BettingPanel& panel) {
  for (int horse = 1; horse <= kHorses; ++horse) {
    panel.betButton(WinBetSlot(horse))
        ->setAccessibleName(BettingPanel::tr("Bet on horse %1 to win").arg(horse));
    panel.oddsLabel(WinOddsSlot(horse))
        ->setAccessibleName(BettingPanel::tr("Odds for horse %1 to win").arg(horse));
  }
  for (int k = 0; k < kPairCount; ++k) {
    const QString pair = PairText(kPairs[static_cast<std::size_t>(k)]);
    panel.betButton(PairBetSlot(k))
        ->setAccessibleName(BettingPanel::tr("Bet on pair %1").arg(pair));
    panel.oddsLabel(PairOddsSlot(k))
        ->setAccessibleName(BettingPanel::tr("Odds for pair %1").arg(pair));
  }
  panel.quitButton()->setAccessibleName(BettingPanel::tr("Quit"));
  panel.resetButton()->setAccessibleName(BettingPanel::tr("Reset all stakes"));
  panel.creditLabel()->setAccessibleName(BettingPanel::tr("Credit"));

  // The captions as they stand now; the panel keeps them in step later.
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (IsBetSlot(slot)) DescribeStake(*panel.betButton(slot));
  for (int slot = 0; slot < kOddsLabels; ++slot) DescribeValueLabel(*panel.oddsLabel(slot));
  DescribeValueLabel(*panel.creditLabel());
  DescribeStartButton(*panel.startButton(), panel.StartButtonRace());
}

void DescribeValueLabel(QLabel& label) {
  // The credit reads " 100" after a payout: the space is layout, not value.
  label.setAccessibleDescription(WithTrueOddsNote(label, label.text().trimmed()));
}

void DescribeStake(QPushButton& betButton) {
  const QString stake = betButton.text().trimmed();
  betButton.setAccessibleDescription(
      WithTrueOddsNote(betButton, stake.isEmpty() ? BettingPanel::tr("No stake")
                                                  : BettingPanel::tr("Stake %1").arg(stake)));
}

void DescribeStartButton(QPushButton& start, int raceNumber) {
  start.setAccessibleName(raceNumber > 0 ? BettingPanel::tr("Start race %1").arg(raceNumber)
                                         : BettingPanel::tr("Start race"));
}

void SetTrueOddsNote(QLabel& odds, const QString& note) {
  odds.setProperty(kTrueOddsNote, note);
  DescribeValueLabel(odds);
}

void SetTrueOddsNote(QPushButton& betButton, const QString& note) {
  betButton.setProperty(kTrueOddsNote, note);
  DescribeStake(betButton);
}

}  // namespace galop
