// SPDX-License-Identifier: MIT
#include "HistoryNoticeWords.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

namespace galop {

namespace {

QString CauseText(HistoryProblem problem) {
  switch (problem) {
    case HistoryProblem::None:
      return {};
    case HistoryProblem::Busy:
      return HistoryNoticeWords::tr("another program holds the file locked");
    case HistoryProblem::DiskFull:
      return HistoryNoticeWords::tr("the disk is full; free some space");
    case HistoryProblem::Permission:
      return HistoryNoticeWords::tr(
          "the game may not read or write the file or its folder; make them readable and "
          "writable by you");
    case HistoryProblem::Damaged:
      return HistoryNoticeWords::tr("the file is damaged");
    case HistoryProblem::ConflictingTable:
      return HistoryNoticeWords::tr(
          "the file holds a table the game did not expect; move the file elsewhere and a new "
          "history starts");
    case HistoryProblem::Other:
      break;
  }
  return HistoryNoticeWords::tr("the file could not be used as a history");
}

// The cause, and SQLite's own words for it where it gave any.
QString CauseWithDetail(const HistoryNotice& notice) {
  const QString cause = CauseText(notice.problem);
  if (notice.detail.isEmpty()) return cause;
  return HistoryNoticeWords::tr("%1 (%2)").arg(cause, notice.detail);
}

}  // namespace

QString HistoryNoticeText(const HistoryNotice& notice) {
  const int races = static_cast<int>(std::min<qint64>(notice.races, INT_MAX));
  switch (notice.kind) {
    case HistoryNotice::Kind::StartedAfresh:
      return HistoryNoticeWords::tr(
                 "The race history was damaged or not a database. It was kept as %1 and a new "
                 "history has started.")
          .arg(notice.file);
    case HistoryNotice::Kind::Unreadable:
      return HistoryNoticeWords::tr(
                 "The race history %1 is damaged and could not be moved aside; this game keeps "
                 "no history. Free the file and start again.")
          .arg(notice.file);
    case HistoryNotice::Kind::Newer:
      return HistoryNoticeWords::tr(
                 "The race history %1 was written by a newer GALOP; it is left as it is and this "
                 "game keeps no history. Run the newer GALOP to use it.")
          .arg(notice.file);
    case HistoryNotice::Kind::Foreign:
      return HistoryNoticeWords::tr(
                 "%1 is another program's database, not a race history; it is left as it is and "
                 "this game keeps no history. Move it elsewhere to keep your races.")
          .arg(notice.file);
    case HistoryNotice::Kind::CannotKeep:
      break;
    case HistoryNotice::Kind::WritesHeld:
      return HistoryNoticeWords::tr(
                 "Races cannot be added to the race history %1 for now: %2. The game plays on "
                 "and keeps them until the file takes them.")
          .arg(notice.file, CauseWithDetail(notice));
    case HistoryNotice::Kind::WritesResumed:
      return HistoryNoticeWords::tr("The race history %1 takes races again: %n race(s) caught up.",
                                    nullptr, races)
          .arg(notice.file);
    case HistoryNotice::Kind::RacesLost:
      return HistoryNoticeWords::tr(
                 "%n race(s) could not be added to the race history %1 before the game ended: "
                 "%2.",
                 nullptr, races)
          .arg(notice.file, CauseText(notice.problem));
    case HistoryNotice::Kind::Ending:
      return HistoryNoticeWords::tr(
                 "%n race(s) are still to be added to the race history %1. The game ends in a "
                 "few seconds, once they are in or kept aside for the next start.",
                 nullptr, races)
          .arg(notice.file);
    case HistoryNotice::Kind::RacesSetAside:
      return HistoryNoticeWords::tr(
                 "%n race(s) could not be added to the race history before the game ended: %1. "
                 "They are kept in %2 and added at the next start.",
                 nullptr, races)
          .arg(CauseText(notice.problem), notice.file);
    case HistoryNotice::Kind::SetAsideAdded:
      return HistoryNoticeWords::tr(
                 "%n race(s) kept aside at the last game's end are now in the race history %1.",
                 nullptr, races)
          .arg(notice.file);
    case HistoryNotice::Kind::JournalUnreadable:
      return HistoryNoticeWords::tr(
                 "%1 is not a list of races this game wrote; it is left where it is. Move it "
                 "elsewhere to be rid of this message.")
          .arg(notice.file);
  }
  return HistoryNoticeWords::tr(
             "The race history %1 cannot be kept: %2. The game plays on without one.")
      .arg(notice.file, CauseWithDetail(notice));
}

}  // namespace galop
