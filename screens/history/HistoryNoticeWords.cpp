#include "HistoryNoticeWords.h"

#include "StatisticsWindow.h"

namespace galop {

QString HistoryNoticeText(const HistoryNotice& notice) {
  switch (notice.kind) {
    case HistoryNotice::Kind::StartedAfresh:
      return StatisticsWindow::tr(
                 "The race history could not be read. It was kept as %1 and a new history has "
                 "started.")
          .arg(notice.file);
    case HistoryNotice::Kind::Unreadable:
      return StatisticsWindow::tr(
                 "The race history %1 could not be read and could not be moved aside; this game "
                 "keeps no history. Free the file and start again.")
          .arg(notice.file);
    case HistoryNotice::Kind::Newer:
      return StatisticsWindow::tr(
                 "The race history %1 was written by a newer GALOP; it is left as it is and this "
                 "game keeps no history. Run the newer GALOP to use it.")
          .arg(notice.file);
    case HistoryNotice::Kind::Unwritable:
      return StatisticsWindow::tr(
                 "The race history cannot be kept in %1; the game plays on without one. Make the "
                 "folder writable to keep your races.")
          .arg(notice.file);
    case HistoryNotice::Kind::RaceNotKept:
      break;
  }
  return StatisticsWindow::tr(
             "A race could not be added to the history; the game plays on. Check the free space "
             "and permissions of %1.")
      .arg(notice.file);
}

}  // namespace galop
