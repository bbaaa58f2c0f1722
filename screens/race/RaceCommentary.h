#pragma once

#include <QLabel>
#include <cstdint>

#include "RaceOrder.h"

namespace galop {

// The race told to a screen reader as it runs: an empty label beneath the
// race surface, so nothing on the screen changes, which takes the focus when
// the race screen shows. To assistive technology it is a status bar whose
// name is the latest moment of the race: each new moment is a name change of
// the focused object, which a screen reader speaks without the player moving
// the focus.
class RaceCommentary : public QLabel {
  Q_OBJECT

 public:
  explicit RaceCommentary(QWidget* parent);

  // The race screen shows for race `raceNumber`: the fanfare plays.
  void Called(int raceNumber);
  // The fanfare is over and the horses run.
  void Off(int raceNumber);
  // The leading horses, in order, during the run.
  void Running(const HorseOrder& order);
  // The first three in order, then what was paid (0: nothing) and the new credit.
  void Finished(const HorseOrder& places, std::int64_t paid, std::int64_t credit);

 private:
  void Tell(const QString& moment);
};

}  // namespace galop
