// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "Waits.h"

namespace galop {

class Game;
class GameShell;
class SoundService;

// What a program made of the game gives it besides the command line.
struct ProgramParts {
  // The pauses the game makes the player sit through.
  Waits waits;
  // When set, what the game plays goes through the sound this makes, on its
  // way to `speakers`.
  std::function<std::unique_ptr<SoundService>(SoundService& speakers)> sound;
  // When set, made once the game has started and its menus are up; it lives
  // as long as the game.
  std::function<std::unique_ptr<QObject>(Game& game, GameShell& shell)> beside;
};

// The game as a program: reads the command line (answering --help,
// --version and mistakes without a display), opens the display, wires the
// windows, the sound, the settings and the history together, and runs
// until the player quits. Its exit status.
int RunGame(int argc, char* argv[], const ProgramParts& parts);

}  // namespace galop
