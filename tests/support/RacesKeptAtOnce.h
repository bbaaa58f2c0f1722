// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QtGlobal>

#include "Game.h"
#include "HistoryStore.h"

namespace galop::test {

// The game reads `history`, and each race it settles is added to it at
// once, on this thread, where the program has a writer keep it off the
// user-interface thread: for tests that look at the history straight after
// a race.
inline void KeepRacesAtOnce(Game& game, HistoryStore& history) {
  game.SetHistory(&history);
  QObject::connect(&game, &Game::raceKept, &game, [&game, &history] {
    if (!game.LastRace()) return;
    RaceRecord race = *game.LastRace();
    if (const WriteResult written = history.Record(race); !written)
      qWarning("A race could not be added to the test's history: %s", qPrintable(written.detail));
  });
}

}  // namespace galop::test
