// SPDX-License-Identifier: MIT
#include "RaceCommentary.h"

#include <QResizeEvent>

#include "WindowAccessibility.h"

namespace galop {

RaceCommentary::RaceCommentary(QWidget* parent) : QWidget(parent) {
  // Focusable; a label with no text and no frame draws nothing, focused or not.
  for (QLabel*& voice : voices_) {
    voice = new QLabel(this);
    voice->setFocusPolicy(Qt::StrongFocus);
    OfferAsStatus(*voice);
  }
  setFocusProxy(voices_[current_]);
}

void RaceCommentary::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QLabel* voice : voices_) voice->setGeometry(rect());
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

void RaceCommentary::Tell(const QString& moment) {
  current_ = 1 - current_;
  voices_[current_]->setAccessibleName(moment);
  setFocusProxy(voices_[current_]);
  voices_[current_]->setFocus(Qt::OtherFocusReason);
}

}  // namespace galop
