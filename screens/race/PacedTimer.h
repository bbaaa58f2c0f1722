// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

#include "TickPace.h"

namespace galop {

// A screen timer: fires every Interval milliseconds while the interval is not
// 0, at the pace TickPace keeps: on the clock, with a late firing made up
// over the ones that follow rather than in a burst.
// A held timer does not fire; when released it counts again from then.
class PacedTimer : public QObject {
  Q_OBJECT

 public:
  explicit PacedTimer(QObject* parent = nullptr);

  // 0 stops the timer; another value (re)starts it, counting from now.
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  bool IsRunning() const { return timer_.isActive(); }

  void SetHeld(bool held);
  bool IsHeld() const { return held_; }

 signals:
  void fired();

 private:
  void Restart();
  void Arm();
  void OnTimeout();

  QTimer timer_;
  QElapsedTimer clock_;
  std::optional<TickPace> pace_;
  int interval_ = 0;
  bool held_ = false;
  unsigned generation_ = 0;  // changes on every restart or stop
};

}  // namespace galop
