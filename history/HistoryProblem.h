// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

namespace galop {

// Why the history could not be read or written, as far as SQLite tells.
enum class HistoryProblem {
  None,
  Busy,              // another program holds the file's write lock
  DiskFull,          // no room left on the disk
  Permission,        // the file or its folder may not be read or written
  Damaged,           // the file is not a database, or no longer a whole one
  ConflictingTable,  // the file holds a table or column the game did not expect
  Other,
};

// What became of one write: nothing went wrong, or the problem and SQLite's
// own words for it.
struct WriteResult {
  HistoryProblem problem = HistoryProblem::None;
  QString detail;
  explicit operator bool() const { return problem == HistoryProblem::None; }
};

// What the player can do about a problem, in a few words of English for the
// log; the windows say it in the player's language.
QString ProblemCause(HistoryProblem problem);

// What the player should know of the history, said once: what happened,
// to which file, and the figures and cause that go with it. The windows put
// it into words; the log has it in English.
struct HistoryNotice {
  enum class Kind {
    StartedAfresh,  // damaged or not a database, kept aside as `file`; a new history started
    Unreadable,     // damaged and could not be moved aside: no history
    Newer,          // written by a newer program: left alone, no history
    Foreign,        // another program's database: left alone, no history
    CannotKeep,     // `file` cannot be kept, for `problem`: no history
    WritesHeld,     // races cannot be added to `file` for now, for `problem`; kept meanwhile
    WritesResumed,  // the file takes races again; `races` were caught up
    RacesLost,      // `races` could not be added to `file` before the game ended, for `problem`
    Ending,  // the game ends with `races` not yet in `file`, for `problem`: a few seconds' wait
    RacesSetAside,      // `races` could not be added before the game ended, for `problem`;
                        // kept in the journal `file` and added at the next start
    SetAsideAdded,      // `races` kept in the journal at the last game's end are now in `file`
    JournalUnreadable,  // the journal `file` is not one the game wrote: left where it is
  };
  Kind kind = Kind::CannotKeep;
  QString file{};
  HistoryProblem problem = HistoryProblem::None;
  QString detail{};  // SQLite's own words, if any
  qint64 races = 0;
};

}  // namespace galop
