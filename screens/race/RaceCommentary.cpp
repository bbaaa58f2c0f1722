#include "RaceCommentary.h"

#include <QAccessible>

#include "WindowAccessibility.h"

namespace galop {

RaceCommentary::RaceCommentary(QWidget* parent) : QLabel(parent) {
  // Focusable, so the moments are spoken where the player already is; the
  // label has no text and no frame, so its focus draws nothing.
  setFocusPolicy(Qt::StrongFocus);
  OfferAsStatus(*this);
}

void RaceCommentary::Called(int raceNumber) {
  Tell(tr("Race %1: the fanfare").arg(raceNumber));
}

void RaceCommentary::Off(int raceNumber) {
  Tell(tr("Race %1: they're off").arg(raceNumber));
}

void RaceCommentary::Running(const HorseOrder& order) {
  Tell(tr("Horse %1 leads, then %2 and %3").arg(order[0]).arg(order[1]).arg(order[2]));
}

void RaceCommentary::Finished(const HorseOrder& places, std::int64_t paid, std::int64_t credit) {
  const QString told =
      paid > 0 ? tr("Finish: horse %1 first, %2 second, %3 third; paid %4, credit %5")
                     .arg(places[0])
                     .arg(places[1])
                     .arg(places[2])
                     .arg(paid)
                     .arg(credit)
               : tr("Finish: horse %1 first, %2 second, %3 third; nothing paid, credit %4")
                     .arg(places[0])
                     .arg(places[1])
                     .arg(places[2])
                     .arg(credit);
  Tell(told);
}

// A moment the same as the last (the same three in front) is told again all
// the same: the player hears that the order held.
void RaceCommentary::Tell(const QString& moment) {
  if (accessibleName() != moment) {
    setAccessibleName(moment);
    return;
  }
  QAccessibleEvent told(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&told);
}

}  // namespace galop
