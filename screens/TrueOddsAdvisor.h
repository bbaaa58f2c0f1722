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
// an accessible description on every odds label and bet button. The card's
// races run in the background; until they are done the bets say
// "computing…". A new card cancels the old card's races, and a result that
// arrives for an older card is dropped, so the figures are never stale.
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

 signals:
  // A new card is on the panel; its figures are computing.
  void newCard(const galop::RaceCardOdds& card);
  // The figures of the card on the panel, never an older card's.
  void oddsReady(const galop::TrueOdds& odds);

 private:
  void StartRaces(const RaceCardOdds& odds);
  void Show(std::uint64_t card, const TrueOdds& odds);
  void ShowComputing();

  BettingPanel& panel_;
  TrueOddsSettings settings_;
  std::uint64_t card_ = 0;  // cards seen so far; tags each job's result
  std::unique_ptr<TrueOddsJob> job_;
  bool held_ = false;
  bool unavailableReported_ = false;     // a card without true odds has been told of
  std::optional<RaceCardOdds> waiting_;  // the card whose races wait for the release
};

}  // namespace galop
