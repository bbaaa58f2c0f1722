// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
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

// Another game on the same history may set races aside while this one
// takes the journal's races in, or sets its own aside: each change below
// reads the journal afresh and writes it under a lock file beside it, so
// that neither game's races are written over.

// Adds `races` to those the journal at `path` keeps, each race once, all in
// the order they were settled. `error` says why it could not.
bool AddToRaceJournal(const QString& path, std::vector<RaceRecord> races, QString* error);

// Takes out of the journal at `path` the races `added` says are in the
// history now; the journal goes once none is left in it. One that cannot be
// read, or is busy for long, is left as it is: the history skips the races
// it already has.
void ForgetAddedJournalRaces(const QString& path,
                             const std::function<bool(const RaceRecord&)>& added);

// The races of the journal at `path`, in the order they were settled; none
// when there is no journal. A journal that is not one of ours, or holds a
// race no game could have settled, is `unreadable`: its races are not taken,
// and it is left where it is.
struct RaceJournal {
  std::vector<RaceRecord> races;
  bool unreadable = false;
};
RaceJournal LoadRaceJournal(const QString& path);

// Whether two records are the same settled race: its game and its number in
// that game.
bool SameRace(const RaceRecord& a, const RaceRecord& b);

}  // namespace galop
