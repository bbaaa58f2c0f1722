#pragma once

class QLabel;
class QPushButton;

namespace galop {

class BettingPanel;

// Names for assistive technology: every button says what it does ("Bet on
// horse 3 to win", "Start race 2", "Quit", "Reset all stakes"), and the odds
// and credit labels are named for what they show, with the figure itself as
// their description. The captions alone are bare numbers.
void DescribePanelForAccessibility(BettingPanel& panel);

// Keeps a description in step with a caption the rules have just rewritten.
void DescribeValueLabel(QLabel& label);        // odds, credit: the figure shown
void DescribeStake(QPushButton& betButton);    // "Stake 30" or "No stake"
void DescribeStartButton(QPushButton& start);  // "Start race n" from its caption

}  // namespace galop
