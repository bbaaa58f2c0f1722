#include "PanelAccessibility.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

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
  return note.isEmpty() ? own : own + QStringLiteral(". ") + note;
}

}  // namespace

void DescribePanelForAccessibility(BettingPanel& panel) {
  for (int horse = 1; horse <= kHorses; ++horse) {
    panel.Command1(WinBetSlot(horse))
        ->setAccessibleName(QStringLiteral("Bet on horse %1 to win").arg(horse));
    panel.Label4(WinOddsSlot(horse))
        ->setAccessibleName(QStringLiteral("Odds for horse %1 to win").arg(horse));
  }
  for (int k = 0; k < kPairCount; ++k) {
    const QString pair = PairText(kPairs[static_cast<std::size_t>(k)]);
    panel.Command1(PairBetSlot(k))->setAccessibleName(QStringLiteral("Bet on pair %1").arg(pair));
    panel.Label4(PairOddsSlot(k))->setAccessibleName(QStringLiteral("Odds for pair %1").arg(pair));
  }
  panel.Command3()->setAccessibleName(QStringLiteral("Quit"));
  panel.Command4()->setAccessibleName(QStringLiteral("Reset all stakes"));
  panel.Label6()->setAccessibleName(QStringLiteral("Credit"));

  // The captions as they stand now; the panel keeps them in step later.
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (IsBetSlot(slot)) DescribeStake(*panel.Command1(slot));
  for (int slot = 0; slot < kOddsLabels; ++slot) DescribeValueLabel(*panel.Label4(slot));
  DescribeValueLabel(*panel.Label6());
  DescribeStartButton(*panel.Command2());
}

void DescribeValueLabel(QLabel& label) {
  // The credit reads " 100" after a payout: the space is layout, not value.
  label.setAccessibleDescription(WithTrueOddsNote(label, label.text().trimmed()));
}

void DescribeStake(QPushButton& betButton) {
  const QString stake = betButton.text().trimmed();
  betButton.setAccessibleDescription(
      WithTrueOddsNote(betButton, stake.isEmpty() ? QStringLiteral("No stake")
                                                  : QStringLiteral("Stake %1").arg(stake)));
}

void DescribeStartButton(QPushButton& start) {
  // The caption is "第 1 レース　スタート" with spacing that varies by card;
  // its only number is the race's.
  static const QRegularExpression kNumber(QStringLiteral("\\d+"));
  const QRegularExpressionMatch race = kNumber.match(start.text());
  start.setAccessibleName(race.hasMatch() ? QStringLiteral("Start race %1").arg(race.captured())
                                          : QStringLiteral("Start race"));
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
