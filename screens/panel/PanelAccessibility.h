// SPDX-License-Identifier: MIT
#pragma once

#include "Betting.h"

class QLabel;
class QPushButton;
class QString;

namespace galop {

class BettingPanel;

// Names for assistive technology, in the current language, with the figures
// the panel shows: every button says what it does and what stands on it
// ("Bet on horse 3 to win: stake 20, odds 4, pays 3 per credit", "Start race
// 2", "Quit", "Reset all stakes"), each odds label its bet's odds, and the
// credit label the credit ("Credit 70"). The captions alone are bare
// numbers. Called again after a change of language.
void DescribePanelForAccessibility(BettingPanel& panel);

// Keeps the names in step with a caption the rules have just rewritten.
void DescribeBet(BettingPanel& panel, int betSlot);    // its stake and odds
void DescribeOdds(BettingPanel& panel, int oddsSlot);  // and the bet's button
void DescribeCredit(QLabel& credit);
void DescribeStartButton(QPushButton& start, int raceNumber);  // "Start race n"
// A refused press of a bet button, told on the button itself, which has the
// focus: "...: stake 100, odds 4, pays 3 per credit. 100 is the most on one
// bet". Its next figures take the reason away.
void TellStakeRefused(BettingPanel& panel, int betSlot, StakeRefusal why);
// The figure alone, with the bet's true odds when known, as the description.
void DescribeValueLabel(QLabel& label);
void DescribeStake(QPushButton& betButton);  // "Stake 30" or "No stake"

// What the bet is really worth on this card ("Win 3 — finishes first in ..."),
// told after the figure or the stake; empty for nothing. It stays on the
// control, so a new stake or figure keeps it until it is replaced.
void SetTrueOddsNote(QLabel& odds, const QString& note);
void SetTrueOddsNote(QPushButton& betButton, const QString& note);

}  // namespace galop
