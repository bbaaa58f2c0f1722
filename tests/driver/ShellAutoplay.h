// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <memory>

namespace galop {

class Game;
class GameShell;

// The menu's side of the driven program's player, beside GALOP_AUTOPLAY,
// off unless the environment asks for it:
//   GALOP_AUTOPLAY_SHELL=1      print the lines below;
//   GALOP_AUTOPLAY_ACTIONS=a,b  and trigger these menu actions (by object name,
//                               "sound", "trueOdds", ...) once the game has
//                               started, before the first race;
//   GALOP_AUTOPLAY_MUTE=T       and turn the sound off T ms into each race
//                               and on again T ms later, as M does, each
//                               with a line "race N muted at M ms" (or
//                               "unmuted"), M on the system's monotonic clock.
// It prints one line on stdout for the settings at the start and after the
// actions ("settings: sound on, true odds on, language auto, quit button
// 'Quit'"), one for each card shown
// ("card N seed S ratings: 2 9 ..."), one for each race settled ("race N
// places: 3 1 ..." lists the horses from first to last), and one when the
// actions showed the statistics ("statistics shown: N races").
class ShellAutoplay : public QObject {
  Q_OBJECT

 public:
  // Null when GALOP_AUTOPLAY_SHELL is not set. Call after the shell is made.
  static std::unique_ptr<ShellAutoplay> FromEnvironment(Game& game, GameShell& shell);

  ShellAutoplay(Game& game, GameShell& shell);

 private:
  void PrintSettings();
  void PrintCard();
  void PrintPlaces();
  void OnStart();
  void OnRaceStarted();
  void ToggleSound();

  Game& game_;
  GameShell& shell_;
  bool raceConnected_ = false;
  int muteMs_ = 0;  // 0: the sound is left alone
};

}  // namespace galop
