// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "RaceRecord.h"

namespace galop {

// The races a game could not add to its history before it ended, kept in a
// file of their own beside the history until a later game adds them.

// Where the races waiting for the history at `historyPath` are kept.
QString RaceJournalPath(const QString& historyPath);

// Writes `races` to the journal at `path` whole, or leaves what was there:
// never half a file. `error` says why it could not.
bool SaveRaceJournal(const QString& path, const std::vector<RaceRecord>& races, QString* error);

// The races of the journal at `path`, in the order they were settled; none
// when there is no journal. A journal that is not one of ours, or holds a
// race no game could have settled, is `unreadable`: its races are not taken,
// and it is left where it is.
struct RaceJournal {
  std::vector<RaceRecord> races;
  bool unreadable = false;
};
RaceJournal LoadRaceJournal(const QString& path);

// Whether two records are the same settled race: its game, number and time.
bool SameRace(const RaceRecord& a, const RaceRecord& b);

}  // namespace galop
