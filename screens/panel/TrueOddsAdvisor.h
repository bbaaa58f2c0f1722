// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <optional>

#include "GameState.h"
#include "TrueOdds.h"

namespace galop {

class BettingPanel;

// Puts each bet's real chance and return on the betting panel: a tooltip and
// an accessible description on every odds label and bet button, in the
// current language. The card's figures are computed as the card comes, in a
// few milliseconds; nothing runs in the background. Switched off, the panel
// says nothing of them, to the eye or to a screen reader, and the card's
// odds window follows.
class TrueOddsAdvisor : public QObject {
  Q_OBJECT

 public:
  // The panel must outlive the advisor.
  explicit TrueOddsAdvisor(BettingPanel& panel, QObject* parent = nullptr);
  ~TrueOddsAdvisor() override;

  // The panel now shows the card in `state`: its figures.
  void OnNewCard(const GameState& state);

  // While held, a new card says "computing…" and its figures wait: the
  // program's start holds them until the panel has first been shown, so
  // that the first card's (and the tables behind every card's) leave the
  // panel's first showing alone. Releasing computes the waiting card's.
  void SetHeld(bool held);

  // Whether the player sees the true odds (Settings ▸ Show true odds). The
  // figures are computed either way, so switching on shows them at once.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }

 signals:
  // A new card is on the panel; its figures follow.
  void newCard(const galop::RaceCardOdds& card);
  // The figures of the card on the panel, never an older card's.
  void oddsReady(const galop::TrueOdds& odds);
  // The player switched the true odds on or off.
  void shownChanged(bool shown);

 private:
  void Compute(const RaceCardOdds& card);
  // Writes what is known of the card onto the panel, or nothing when the
  // true odds are switched off.
  void ShowOnPanel();

  BettingPanel& panel_;
  bool held_ = false;
  bool shown_ = true;
  std::optional<TrueOdds> odds_;         // the card's figures, once computed
  bool unavailable_ = false;             // computed, but they cannot be shown
  bool unavailableReported_ = false;     // a card without true odds has been told of
  std::optional<RaceCardOdds> waiting_;  // the card whose races wait for the release
};

}  // namespace galop
