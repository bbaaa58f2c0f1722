// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameState.h"
#include "RaceRecord.h"
#include "RaceRecording.h"
#include "RandomSource.h"
#include "Replay.h"
#include "SoundService.h"
#include "TrueOdds.h"
#include "Waits.h"

namespace galop {

class BettingPanel;
class CardOddsWindow;
class HistoryStore;
class HistoryWriter;
class RaceScreen;
class TrueOddsAdvisor;

// The flow between the betting panel and the race screen: program start,
// race start, the return after the result, quit and close. Owns the one
// GameState; every handler works on it directly.
class Game : public QObject {
  Q_OBJECT

 public:
  // `waits`: the pauses of each race (its fanfare, its result), a
  // player's unless the caller gives others.
  Game(RandomSource& rnd, SoundService& sound, const Waits& waits = {}, QObject* parent = nullptr);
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
  // This card's odds, beside the panel. The window is made the first time it
  // is shown, with the card and figures of the moment, and then follows
  // every card.
  void ShowCardOdds();
  CardOddsWindow& CardOdds();
  // The bets' true odds on the panel; the odds window follows its switch.
  TrueOddsAdvisor& Advisor() { return *advisor_; }

  // The history the windows read; the writer below keeps the races in it.
  // Set before the first race.
  void SetHistory(HistoryStore* history) { history_ = history; }
  // Or `open` sets the history (and its writer) on first use: the first race
  // settled, or a window that shows the history. A game quit before its
  // first race ends never opens it.
  void OpenHistoryWhenNeeded(std::function<void()> open) { openHistory_ = std::move(open); }
  HistoryStore* History();
  // Where settled races are written, off the user-interface thread; without
  // one no race is kept. Set before the first race.
  void SetHistoryWriter(HistoryWriter* writer);
  // This game's name in the history; a new one at program start and New game.
  const std::string& GameId() const { return gameId_; }
  // The last race settled in this run, if any.
  const std::optional<RaceRecord>& LastRace() const { return lastRace_; }

  // Runs a settled race again on the race screen, as it ran: no money moves
  // and nothing is kept. Only from the betting panel, which then returns as
  // it was. False when it cannot be run now or its card cannot be redrawn.
  bool Replay(const RaceRecord& race);
  bool Replaying() const { return replaying_; }

 signals:
  // The player quit or closed a window: the program ends.
  void ended();
  // A settled race is in the history (at once when there is none). While
  // the file cannot take races this comes later, once for each race, in order.
  void raceKept();
  // The betting panel has been seen, and what waited for it is done: the
  // race's sounds are read and their output open, so a race starts as
  // promptly from now on as any later one.
  void panelShown();

 private:
  void OnStakeClicked(int slot);
  void OnResetClicked();
  void OnStartClicked();
  void RunRace(GameState& state, RandomSource& rnd);
  void OnReturnTimer();
  void End();
  void OnPanelShown();
  void OnNewCardOdds(const RaceCardOdds& card);
  // Whether the odds window shows the true odds, whether it is made yet or not.
  void SetCardOddsShowTrueOdds(bool show);
  void OnOddsReady(const TrueOdds& odds);
  void OnRaceSettled();
  void NameNewGame();
  RaceScreen& EnsureRaceScreen();

 private:
  GameState state_;
  RandomSource& rnd_;
  SoundService& sound_;
  const Waits waits_;
  std::unique_ptr<BettingPanel> panel_;
  std::unique_ptr<RaceScreen> race_;
  // Declared after the panel, whose texts it writes: it goes first.
  std::unique_ptr<TrueOddsAdvisor> advisor_;
  std::unique_ptr<CardOddsWindow> cardOdds_;
  // The card and figures of the moment, for the odds window when it is made.
  std::optional<RaceCardOdds> oddsCard_;
  std::optional<TrueOdds> oddsFigures_;
  bool cardOddsShowTrueOdds_ = true;
  bool ended_ = false;

  HistoryStore* history_ = nullptr;
  std::function<void()> openHistory_;
  HistoryWriter* writer_ = nullptr;
  std::string gameId_;
  GameState atStart_;     // the state as the race started
  SeenOdds seen_;         // what the player could see of each stake's worth
  SeenOdds seenAtStart_;  // ... as the race started
  std::optional<RaceRecord> lastRace_;

  // A replay runs on its own state and draws; the game's are left alone.
  bool replaying_ = false;
  GameState replayState_;
  std::unique_ptr<ReplayRandom> replayRnd_;
  NoPanelTexts nowhere_;
};

}  // namespace galop
