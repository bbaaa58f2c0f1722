// SPDX-License-Identifier: MIT
#include "GameProgram.h"

int main(int argc, char* argv[]) {
  // The game with the pauses a player sits through.
  return galop::RunGame(argc, argv, {galop::Waits{}, {}, {}});
}
