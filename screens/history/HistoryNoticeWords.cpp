#include "HistoryNoticeWords.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "StatisticsWindow.h"

namespace galop {

namespace {

QString CauseText(HistoryProblem problem) {
  switch (problem) {
    case HistoryProblem::None:
      return {};
    case HistoryProblem::Busy:
      return StatisticsWindow::tr("another program holds the file locked");
    case HistoryProblem::DiskFull:
      return StatisticsWindow::tr("the disk is full; free some space");
    case HistoryProblem::Permission:
      return StatisticsWindow::tr(
          "the game may not read or write the file or its folder; make them readable and "
          "writable by you");
    case HistoryProblem::Damaged:
      return StatisticsWindow::tr("the file is damaged");
    case HistoryProblem::ConflictingTable:
      return StatisticsWindow::tr(
          "the file holds a table the game did not expect; move the file elsewhere and a new "
          "history starts");
    case HistoryProblem::Other:
      break;
  }
  return StatisticsWindow::tr("the file could not be used as a history");
}

// The cause, and SQLite's own words for it where it gave any.
QString CauseWithDetail(const HistoryNotice& notice) {
  const QString cause = CauseText(notice.problem);
  if (notice.detail.isEmpty()) return cause;
  return StatisticsWindow::tr("%1 (%2)").arg(cause, notice.detail);
}

}  // namespace

QString HistoryNoticeText(const HistoryNotice& notice) {
  const int races = static_cast<int>(std::min<qint64>(notice.races, INT_MAX));
  switch (notice.kind) {
    case HistoryNotice::Kind::StartedAfresh:
      return StatisticsWindow::tr(
                 "The race history was damaged or not a database. It was kept as %1 and a new "
                 "history has started.")
          .arg(notice.file);
    case HistoryNotice::Kind::Unreadable:
      return StatisticsWindow::tr(
                 "The race history %1 is damaged and could not be moved aside; this game keeps "
                 "no history. Free the file and start again.")
          .arg(notice.file);
    case HistoryNotice::Kind::Newer:
      return StatisticsWindow::tr(
                 "The race history %1 was written by a newer GALOP; it is left as it is and this "
                 "game keeps no history. Run the newer GALOP to use it.")
          .arg(notice.file);
    case HistoryNotice::Kind::Foreign:
      return StatisticsWindow::tr(
                 "%1 is another program's database, not a race history; it is left as it is and "
                 "this game keeps no history. Move it elsewhere to keep your races.")
          .arg(notice.file);
    case HistoryNotice::Kind::CannotKeep:
      break;
    case HistoryNotice::Kind::WritesHeld:
      return StatisticsWindow::tr(
                 "Races cannot be added to the race history %1 for now: %2. The game plays on "
                 "and keeps them until the file takes them.")
          .arg(notice.file, CauseWithDetail(notice));
    case HistoryNotice::Kind::WritesResumed:
      return StatisticsWindow::tr("The race history %1 takes races again: %n race(s) caught up.",
                                  nullptr, races)
          .arg(notice.file);
    case HistoryNotice::Kind::RacesLost:
      return StatisticsWindow::tr(
                 "%n race(s) could not be added to the race history %1 before the game ended: "
                 "%2.",
                 nullptr, races)
          .arg(notice.file, CauseText(notice.problem));
  }
  return StatisticsWindow::tr(
             "The race history %1 cannot be kept: %2. The game plays on without one.")
      .arg(notice.file, CauseWithDetail(notice));
}

}  // namespace galop
