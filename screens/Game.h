#pragma once

#include <QObject>
#include <memory>

#include "GameState.h"
#include "RandomSource.h"
#include "SoundService.h"

namespace galop {

class BettingPanel;
class CardOddsWindow;
class RaceScreen;
class TrueOddsAdvisor;

// The flow between the betting panel and the race screen: program start,
// race start, the return after the result, quit and close. Owns the one
// GameState; every handler works on it directly.
class Game : public QObject {
  Q_OBJECT

 public:
  Game(RandomSource& rnd, SoundService& sound, QObject* parent = nullptr);
  ~Game() override;

  // Program start: create the betting panel, draw the first card, show it.
  void Start();

  // Back to 100 credits and a fresh card for race 1, the stakes dropped.
  // Only while the betting panel is up; asking the player is the caller's.
  void NewGame();

  GameState& State() { return state_; }
  BettingPanel& Panel() { return *panel_; }
  // The race screen; null until the first race starts it.
  RaceScreen* Race() { return race_.get(); }
  // This card's odds, beside the panel (F3).
  void ShowCardOdds();
  CardOddsWindow& CardOdds() { return *cardOdds_; }

 signals:
  // The player quit or closed a window: the program ends.
  void ended();

 private:
  void OnStakeClicked(int slot);
  void OnResetClicked();
  void OnStartClicked();
  void OnReturnTimer();
  void End();
  void OnPanelShown();
  RaceScreen& EnsureRaceScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GameState state_;
  RandomSource& rnd_;
  SoundService& sound_;
  std::unique_ptr<BettingPanel> panel_;
  std::unique_ptr<RaceScreen> race_;
  // Declared after the panel: its background races stop before the panel goes.
  std::unique_ptr<TrueOddsAdvisor> advisor_;
  std::unique_ptr<CardOddsWindow> cardOdds_;
  bool ended_ = false;
};

}  // namespace galop
