// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <array>
#include <cstdint>

#include "RaceOrder.h"

namespace galop {

// The race told to a screen reader as it runs, without the player moving
// the focus: two empty labels beneath the race surface, so nothing on the
// screen changes, offered to assistive technology as status bars. Each
// moment of the race is the name of one of them, which then takes the focus
// from the other: a screen reader speaks the object that gains the focus
// (a name change of the focused object would do, but this toolkit hands
// such a change over as the object rather than its new name, and a screen
// reader has nothing to speak).
class RaceCommentary : public QWidget {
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

  // The latest moment told.
  QString Told() const { return voices_[current_]->accessibleName(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Tell(const QString& moment);

  std::array<QLabel*, 2> voices_{};
  std::size_t current_ = 0;
};

}  // namespace galop
