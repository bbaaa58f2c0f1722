// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>
#include <QtTest>

namespace galop::test {

// Runs the event loop until a timer of `intervalMs`, started now, has fired
// `count` times: long enough for any timer of that interval to have fired
// too, however busy the machine. A check that something did not happen
// waits on this, not on a fixed time, which a loaded machine can outrun.
inline bool IntervalsPassed(int intervalMs, int count) {
  QTimer reference;
  int fired = 0;
  QObject::connect(&reference, &QTimer::timeout, [&fired] { ++fired; });
  reference.start(intervalMs);
  return QTest::qWaitFor([&fired, count] { return fired >= count; }, 60000);
}

}  // namespace galop::test
