#pragma once

class QLabel;
class QPushButton;
class QString;

namespace galop {

class BettingPanel;

// Names for assistive technology, in the current language: every button says
// what it does ("Bet on horse 3 to win", "Start race 2", "Quit", "Reset all
// stakes"), and the odds and credit labels are named for what they show,
// with the figure itself as their description. The captions alone are bare
// numbers. Called again after a change of language.
void DescribePanelForAccessibility(BettingPanel& panel);

// Keeps a description in step with a caption the rules have just rewritten.
void DescribeValueLabel(QLabel& label);                        // odds, credit: the figure shown
void DescribeStake(QPushButton& betButton);                    // "Stake 30" or "No stake"
void DescribeStartButton(QPushButton& start, int raceNumber);  // "Start race n"

// What the bet is really worth on this card ("Win 3 — finishes first in ..."),
// told after the figure or the stake; empty for nothing. It stays on the
// control, so a new stake or figure keeps it until it is replaced.
void SetTrueOddsNote(QLabel& odds, const QString& note);
void SetTrueOddsNote(QPushButton& betButton, const QString& note);

}  // namespace galop
