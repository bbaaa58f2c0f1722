// SPDX-License-Identifier: MIT
#include "PanelAccessibility.h"

#include <QLabel>
#include <QPushButton>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "WindowAccessibility.h"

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

QString PairTextOf(int betSlot) {
  return PairText(HorsesOfPairBetSlot(betSlot));
}

// What a bet button and its odds label are, before their figures.
QString BetTitle(int betSlot) {
  return KindOfBetSlot(betSlot) == BetKind::Win
             ? BettingPanel::tr("Bet on horse %1 to win").arg(HorseOfWinBetSlot(betSlot))
             : BettingPanel::tr("Bet on pair %1").arg(PairTextOf(betSlot));
}
QString OddsTitle(int betSlot) {
  return KindOfBetSlot(betSlot) == BetKind::Win
             ? BettingPanel::tr("Odds for horse %1 to win").arg(HorseOfWinBetSlot(betSlot))
             : BettingPanel::tr("Odds for pair %1").arg(PairTextOf(betSlot));
}

// "odds 4, pays 3 per credit" from the number the bet's odds label shows;
// empty before a card has printed one.
QString OddsWords(const BettingPanel& panel, int betSlot) {
  bool printed = false;
  const int odds = panel.OddsLabel(OddsSlotOfBetSlot(betSlot))->text().trimmed().toInt(&printed);
  if (!printed) return {};
  return BettingPanel::tr("odds %1, pays %2 per credit")
      .arg(odds)
      .arg(PaidPerCredit(betSlot, odds));
}

}  // namespace

void DescribePanelForAccessibility(BettingPanel& panel) {
  // The captions beside the bets ("1", "3..x") and the separators say
  // nothing the named controls do not.
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (QLabel* caption = panel.BetNameLabel(slot)) LeaveOutOfAccessibility(*caption);
  for (int i = 0; i < kHorses; ++i) LeaveOutOfAccessibility(*panel.WinNameLabel(i));
  for (int i = 0; i < kPairNameLabels; ++i) LeaveOutOfAccessibility(*panel.PairNameLabel(i));
  panel.QuitButton()->setAccessibleName(BettingPanel::tr("Quit"));
  panel.ResetButton()->setAccessibleName(BettingPanel::tr("Reset all stakes"));

  // The captions as they stand now; the panel keeps them in step later.
  for (int slot = 0; slot < kOddsLabels; ++slot) DescribeOdds(panel, slot);
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (IsBetSlot(slot)) DescribeBet(panel, slot);
  DescribeCredit(*panel.CreditLabel());
  DescribeStartButton(*panel.StartButton(), panel.StartButtonRace());
}

void DescribeValueLabel(QLabel& label) {
  // The credit reads " 100" after a payout: the space is layout, not value.
  label.setAccessibleDescription(WithTrueOddsNote(label, label.text().trimmed()));
}

void DescribeCredit(QLabel& credit) {
  const QString figure = credit.text().trimmed();
  credit.setAccessibleName(figure.isEmpty() ? BettingPanel::tr("Credit")
                                            : BettingPanel::tr("Credit %1").arg(figure));
  DescribeValueLabel(credit);
}

void DescribeOdds(BettingPanel& panel, int oddsSlot) {
  QLabel& label = *panel.OddsLabel(oddsSlot);
  const int betSlot = BetSlotOfOddsSlot(oddsSlot);
  const QString title = OddsTitle(betSlot);
  const QString odds = OddsWords(panel, betSlot);
  label.setAccessibleName(odds.isEmpty() ? title : BettingPanel::tr("%1: %2").arg(title, odds));
  DescribeValueLabel(label);
}

void DescribeBet(BettingPanel& panel, int betSlot) {
  QPushButton& button = *panel.BetButton(betSlot);
  const QString caption = button.text().trimmed();
  const QString stake =
      caption.isEmpty() ? BettingPanel::tr("no stake") : BettingPanel::tr("stake %1").arg(caption);
  const QString odds = OddsWords(panel, betSlot);
  button.setAccessibleName(
      odds.isEmpty() ? BettingPanel::tr("%1: %2").arg(BetTitle(betSlot), stake)
                     : BettingPanel::tr("%1: %2, %3").arg(BetTitle(betSlot), stake, odds));
  DescribeStake(button);
}

void TellStakeRefused(BettingPanel& panel, int betSlot, StakeRefusal why) {
  if (!IsBetSlot(betSlot)) return;
  QString reason;
  switch (why) {
    case StakeRefusal::AtMostOnOneBet:
      reason = BettingPanel::tr("%1 is the most on one bet").arg(kMaxStake);
      break;
    case StakeRefusal::NotEnoughCredit:
      reason = BettingPanel::tr("Not enough credit");
      break;
    case StakeRefusal::None:
    case StakeRefusal::NoBet:
      return;
  }
  DescribeBet(panel, betSlot);
  QPushButton& button = *panel.BetButton(betSlot);
  button.setAccessibleName(BettingPanel::tr("%1. %2").arg(button.accessibleName(), reason));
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
