#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

#include "GameState.h"
#include "TrueOdds.h"

namespace galop {

class BettingPanel;

// Puts each bet's real chance and return on the betting panel: a tooltip and
// an accessible description on every odds label and bet button, in the
// current language. The card's races run in the background; until they are
// done the bets say "computing…". A new card cancels the old card's races,
// and a result that arrives for an older card is dropped, so the figures are
// never stale. Switched off, the panel says nothing of them, to the eye or
// to a screen reader, and the card's odds window follows.
class TrueOddsAdvisor : public QObject {
  Q_OBJECT

 public:
  // The panel must outlive the advisor.
  explicit TrueOddsAdvisor(BettingPanel& panel, TrueOddsSettings settings = {},
                           QObject* parent = nullptr);
  // Cancels the running races and waits for them (a few ms).
  ~TrueOddsAdvisor() override;

  // The panel now shows the card in `state`: start its races.
  void OnNewCard(const GameState& state);

  // While held, a new card says "computing…" at once but its races wait:
  // the program's start holds them until the panel has first been shown,
  // so that they leave the cores to it. Releasing starts the waiting card.
  void SetHeld(bool held);

  // Whether the player sees the true odds (Settings ▸ Show true odds). The
  // races run either way, so switching on shows the figures at once.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }

 signals:
  // A new card is on the panel; its figures are computing.
  void newCard(const galop::RaceCardOdds& card);
  // The figures of the card on the panel, never an older card's.
  void oddsReady(const galop::TrueOdds& odds);
  // The player switched the true odds on or off.
  void shownChanged(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartRaces(const RaceCardOdds& odds);
  void Arrived(std::uint64_t card, const TrueOdds& odds);
  // Writes what is known of the card onto the panel, or nothing when the
  // true odds are switched off.
  void ShowOnPanel();

  BettingPanel& panel_;
  TrueOddsSettings settings_;
  std::uint64_t card_ = 0;  // cards seen so far; tags each job's result
  std::unique_ptr<TrueOddsJob> job_;
  bool held_ = false;
  bool shown_ = true;
  std::optional<TrueOdds> odds_;         // the card's figures, once they have come
  bool unavailable_ = false;             // they came, but cannot be shown
  bool unavailableReported_ = false;     // a card without true odds has been told of
  std::optional<RaceCardOdds> waiting_;  // the card whose races wait for the release
};

}  // namespace galop
