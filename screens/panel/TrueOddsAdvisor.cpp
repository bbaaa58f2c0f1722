// SPDX-License-Identifier: MIT
#include "TrueOddsAdvisor.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "BetSlots.h"
#include "BetWorth.h"
#include "BettingPanel.h"
#include "ExactOdds.h"
#include "LogCategories.h"
#include "PanelAccessibility.h"
#include "TrueOddsWords.h"

namespace galop {

namespace {

// Every bet button and its odds label get the text of the bet's odds slot.
template <typename TextOf>
void ShowOnEveryBet(BettingPanel& panel, const TextOf& textOf) {
  for (int betSlot = 0; betSlot < kBetSlots; ++betSlot) {
    const int oddsSlot = OddsSlotOfBetSlot(betSlot);
    if (oddsSlot < 0) continue;
    const QString text = textOf(oddsSlot);
    QPushButton& button = *panel.BetButton(betSlot);
    QLabel& label = *panel.OddsLabel(oddsSlot);
    button.setToolTip(text);
    SetTrueOddsNote(button, text);
    label.setToolTip(text);
    SetTrueOddsNote(label, text);
  }
}

}  // namespace

TrueOddsAdvisor::TrueOddsAdvisor(BettingPanel& panel, QObject* parent)
    : QObject(parent), panel_(panel) {
  // The panel's tooltips are ours to rewrite in a new language.
  connect(&panel_, &BettingPanel::languageChanged, this, &TrueOddsAdvisor::ShowOnPanel);
}

TrueOddsAdvisor::~TrueOddsAdvisor() = default;

void TrueOddsAdvisor::OnNewCard(const GameState& state) {
  odds_.reset();
  unavailable_ = false;
  waiting_.reset();
  const RaceCardOdds card = CardOf(state);
  emit newCard(card);
  if (!held_) return Compute(card);
  waiting_ = card;
  ShowOnPanel();
}

void TrueOddsAdvisor::SetHeld(bool held) {
  held_ = held;
  if (held_ || !waiting_) return;
  const RaceCardOdds card = *waiting_;
  waiting_.reset();
  Compute(card);
}

void TrueOddsAdvisor::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  ShowOnPanel();
  emit shownChanged(shown_);
}

void TrueOddsAdvisor::Compute(const RaceCardOdds& card) {
  const TrueOdds odds = ExactTrueOdds(card);
  odds_ = odds;
  unavailable_ = !EveryBetHasWorth(odds);
  if (unavailable_ && !unavailableReported_) {
    // A fault in the figures, not in the player's setup: the card is still
    // played as printed, only its true odds are missing. Said once a game.
    qCWarning(lcOdds) << "The true odds of this race card came out as no number, so its bets "
                         "show none. Please report this as a fault in the game.";
    unavailableReported_ = true;
  }
  ShowOnPanel();
  if (!unavailable_) emit oddsReady(odds);
}

void TrueOddsAdvisor::ShowOnPanel() {
  if (!shown_) {
    ShowOnEveryBet(panel_, [](int) { return QString(); });
  } else if (!odds_) {
    const QString computing = TrueOddsWords::Computing();
    ShowOnEveryBet(panel_, [&computing](int) { return computing; });
  } else if (unavailable_) {
    const QString unavailable = TrueOddsWords::Unavailable();
    ShowOnEveryBet(panel_, [&unavailable](int) { return unavailable; });
  } else {
    ShowOnEveryBet(panel_, [this](int oddsSlot) {
      return TrueOddsWords::Tooltip(*WorthOf(*odds_, oddsSlot));
    });
  }
}

}  // namespace galop
