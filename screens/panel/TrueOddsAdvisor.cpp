#include "TrueOddsAdvisor.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "LogCategories.h"
#include "PanelAccessibility.h"
#include "TrueOddsText.h"

namespace galop {

namespace {

// Every bet button and its odds label get the text of the bet's odds slot.
template <typename TextOf>
void ShowOnEveryBet(BettingPanel& panel, const TextOf& textOf) {
  for (int betSlot = 0; betSlot < kBetSlots; ++betSlot) {
    const int oddsSlot = OddsSlotOfBetSlot(betSlot);
    if (oddsSlot < 0) continue;
    const QString text = textOf(oddsSlot);
    QPushButton& button = *panel.Command1(betSlot);
    QLabel& label = *panel.Label4(oddsSlot);
    button.setToolTip(text);
    SetTrueOddsNote(button, text);
    label.setToolTip(text);
    SetTrueOddsNote(label, text);
  }
}

}  // namespace

TrueOddsAdvisor::TrueOddsAdvisor(BettingPanel& panel, TrueOddsSettings settings, QObject* parent)
    : QObject(parent), panel_(panel), settings_(settings) {}

TrueOddsAdvisor::~TrueOddsAdvisor() {
  // Before the members go: no result may be posted to a half-destroyed
  // advisor, and none is shown once the panel is gone.
  job_.reset();
}

void TrueOddsAdvisor::OnNewCard(const GameState& state) {
  job_.reset();  // the old card's races stop here
  ++card_;
  ShowComputing();
  waiting_.reset();
  const RaceCardOdds card = CardOf(state);
  emit newCard(card);
  if (held_)
    waiting_ = card;
  else
    StartRaces(card);
}

void TrueOddsAdvisor::SetHeld(bool held) {
  held_ = held;
  if (held_ || !waiting_) return;
  const RaceCardOdds odds = *waiting_;
  waiting_.reset();
  StartRaces(odds);
}

void TrueOddsAdvisor::StartRaces(const RaceCardOdds& odds) {
  const std::uint64_t card = card_;
  // The result comes on a worker thread; the panel is only touched on ours.
  job_ = std::make_unique<TrueOddsJob>(odds, settings_, [this, card](const TrueOdds& result) {
    QMetaObject::invokeMethod(
        this, [this, card, result] { Show(card, result); }, Qt::QueuedConnection);
  });
}

void TrueOddsAdvisor::Show(std::uint64_t card, const TrueOdds& odds) {
  // Posted before its job was cancelled: the panel has a newer card by now.
  if (card != card_) return;
  bool writable = true;
  for (int oddsSlot = 0; oddsSlot <= PairOddsSlot(kPairCount - 1); ++oddsSlot)
    writable = writable && TrueOddsTooltip(odds, oddsSlot).has_value();
  if (!writable) {
    // A fault in the figures, not in the player's setup: the card is still
    // played as printed, only its true odds are missing. Said once a game.
    if (!unavailableReported_) {
      qCWarning(lcOdds) << "The true odds of this race card came out as no number, so its bets "
                           "show none. Please report this as a fault in the game.";
      unavailableReported_ = true;
    }
    const QString unavailable = QString::fromUtf8(kTrueOddsUnavailable);
    ShowOnEveryBet(panel_, [&unavailable](int) { return unavailable; });
    return;
  }
  ShowOnEveryBet(panel_, [&odds](int oddsSlot) {
    return QString::fromStdString(*TrueOddsTooltip(odds, oddsSlot));
  });
  emit oddsReady(odds);
}

void TrueOddsAdvisor::ShowComputing() {
  const QString computing = QString::fromUtf8(kTrueOddsComputing);
  ShowOnEveryBet(panel_, [&computing](int) { return computing; });
}

}  // namespace galop
