// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>

namespace galop {

class Game;
class HeardSound;

// The driven program's player, which tests and the benchmark use to play the
// game as it is, off unless the environment asks for it:
//   GALOP_AUTOPLAY=N          play N races by clicking the start button on
//                             each card (one stake first), then quit; with 0
//                             only show the betting panel and stay.
//   GALOP_AUTOPLAY_READ_MS=R  make the first click R ms after the panel
//                             shows and the game is ready on it, as a
//                             player who reads the card first (default: at
//                             once).
//   GALOP_AUTOPLAY_TICK_MS=T  run the race clock every T ms and show each
//                             result for T ms (default: the game's own pace).
//   GALOP_AUTOPLAY_WAIT_MS=W  make the pauses the game sits through (the
//                             fanfare's hold of the race clock, an ending
//                             game's wait for the history, the notice of
//                             races kept aside) short, about W ms each, for
//                             the tests that check what happens around a
//                             pause, not how long it lasts (see DrivenWaits).
//   GALOP_AUTOPLAY_END=WAY    end the game another way than quitting after
//                             the last race: "quit-at-draw" quits the moment
//                             the next card is drawn, "quit-later" quits
//                             3 s after it, "close-panel" closes the panel
//                             then, "wait" leaves the game on that card for
//                             whoever started it to end it;
//                             "close-at-fanfare", "close-mid-race" and
//                             "close-at-result" close the race screen of the
//                             last race during its fanfare, 0.5 s into the
//                             race, or as the result shows.
// Each milestone prints one line on stdout: "panel shown", "race N started
// after X ms at T ms" (from the click to the race clock starting), "race N
// settled at T ms" (its end tick), "card N shown", and "windows gone at T ms,
// sound stopped" (or "sound playing NAME") when the game ends, T on the
// system's monotonic clock.
// Milliseconds on the system's monotonic clock, which every process shares:
// the time each milestone line gives.
qint64 MonotonicMs();

class Autoplay : public QObject {
  Q_OBJECT

 public:
  // Null when GALOP_AUTOPLAY is not set. Call after game.Start().
  // `heard` is what the game's sound asks of the speakers.
  static std::unique_ptr<Autoplay> FromEnvironment(Game& game, const HeardSound& heard);

  Autoplay(Game& game, const HeardSound& heard, int races, int readMs, int tickMs, QByteArray end);

 private:
  void OnPanelShown();
  void PlayCard();
  void OnRaceStarted();
  void OnRaceSettled();
  void OnReturned();
  void OnEnded();
  void CloseRace();
  bool EndsThisRace() const;

  Game& game_;
  const HeardSound& heard_;
  int races_;
  int readMs_;      // before the first click
  int tickMs_;      // 0: the game's own pace
  QByteArray end_;  // how the game ends; empty: quit after the last race
  int race_ = 0;
  bool connected_ = false;
  QElapsedTimer sinceClick_;
};

}  // namespace galop
