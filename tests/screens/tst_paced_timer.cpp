// SPDX-License-Identifier: MIT
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "IntervalsPassed.h"
#include "PacedTimer.h"
#include "TickPace.h"

using galop::PacedTimer;
using galop::TickPace;
using galop::test::IntervalsPassed;

namespace {

// Hold-ups of the user-interface thread, by tick number (1-based): while the
// timer waits for that tick, or inside that tick's own handler.
using HoldUps = std::map<int, std::int64_t>;

// The start time of every tick of a simulated run on a clock of our own: the
// system timer fires exactly when asked unless the thread is held up, and
// each tick's work takes 2 ms.
std::vector<std::int64_t> Simulate(int interval, int ticks, const HoldUps& whileWaiting,
                                   const HoldUps& inHandler = {}) {
  constexpr std::int64_t kTickWorkMs = 2;
  std::int64_t now = 0;
  TickPace pace(interval, now);
  std::vector<std::int64_t> starts;
  for (int tick = 1; tick <= ticks; ++tick) {
    now += pace.WaitFrom(now);
    if (const auto held = whileWaiting.find(tick); held != whileWaiting.end()) now += held->second;
    pace.Started(now);
    starts.push_back(now);
    now += kTickWorkMs;
    if (const auto held = inHandler.find(tick); held != inHandler.end()) now += held->second;
  }
  return starts;
}

std::int64_t ShortestGap(const std::vector<std::int64_t>& starts) {
  std::int64_t shortest = INT64_MAX;
  for (std::size_t i = 1; i < starts.size(); ++i)
    shortest = std::min(shortest, starts[i] - starts[i - 1]);
  return shortest;
}

QString Gaps(const std::vector<std::int64_t>& starts) {
  QStringList gaps;
  for (std::size_t i = 1; i < starts.size(); ++i)
    gaps << QString::number(starts[i] - starts[i - 1]);
  return gaps.join(u' ');
}

}  // namespace

Q_DECLARE_METATYPE(HoldUps)

class PacedTimerTest : public QObject {
  Q_OBJECT

 private slots:
  // A race of 199 ticks at 90 ms held up by less than a tick here and there:
  // the late tick is made up over the ticks that follow, never in a burst,
  // and the race ends on time.
  void holdUpsAreMadeUpSmoothly_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<HoldUps>("whileWaiting");
    QTest::addColumn<HoldUps>("inHandler");

    QTest::newRow("none") << 90 << 199 << HoldUps{} << HoldUps{};
    // A 188 ms gap before tick 194, as a busy desktop gave one.
    QTest::newRow("98 ms before tick 194") << 90 << 199 << HoldUps{{194, 98}} << HoldUps{};
    QTest::newRow("89 ms before the last tick") << 90 << 199 << HoldUps{{199, 89}} << HoldUps{};
    QTest::newRow("many short ones")
        << 90 << 199 << HoldUps{{2, 89}, {50, 60}, {51, 60}, {120, 30}, {121, 85}} << HoldUps{};
    QTest::newRow("a slow handler") << 90 << 199 << HoldUps{} << HoldUps{{10, 80}, {150, 170}};
    QTest::newRow("slow handler at 50 ms") << 50 << 8 << HoldUps{} << HoldUps{{2, 80}};
    QTest::newRow("odd interval") << 7 << 100 << HoldUps{{3, 6}, {4, 6}} << HoldUps{};
  }

  void holdUpsAreMadeUpSmoothly() {
    QFETCH(int, interval);
    QFETCH(int, ticks);
    QFETCH(HoldUps, whileWaiting);
    QFETCH(HoldUps, inHandler);

    const std::vector<std::int64_t> starts = Simulate(interval, ticks, whileWaiting, inHandler);
    const QString gaps = Gaps(starts);
    // On the clock: the last tick starts when the ticks at full pace would.
    const double onTime = static_cast<double>(interval) * ticks;
    QVERIFY2(std::abs(static_cast<double>(starts.back()) - onTime) <= onTime * 0.005,
             qPrintable(QStringLiteral("last at %1; gaps %2").arg(starts.back()).arg(gaps)));
    // Never two ticks in one burst.
    QVERIFY2(2 * ShortestGap(starts) >= interval, qPrintable(gaps));
  }

  // The next tick more than a whole interval overdue: the time lost is given
  // up and the pace goes on steadily from the late tick, with no burst.
  void aStallIsGivenUpNotRacedThrough_data() {
    QTest::addColumn<HoldUps>("whileWaiting");
    QTest::addColumn<HoldUps>("inHandler");
    QTest::addColumn<std::int64_t>("lost");  // how much later the last tick starts

    QTest::newRow("timer held up 300 ms") << HoldUps{{10, 300}} << HoldUps{} << std::int64_t{300};
    QTest::newRow("handler held up 300 ms")
        << HoldUps{} << HoldUps{{10, 300}} << std::int64_t{302 - 90};
    QTest::newRow("timer held up 2 s") << HoldUps{{100, 2000}} << HoldUps{} << std::int64_t{2000};
  }

  void aStallIsGivenUpNotRacedThrough() {
    QFETCH(HoldUps, whileWaiting);
    QFETCH(HoldUps, inHandler);
    QFETCH(std::int64_t, lost);
    constexpr int kInterval = 90;
    const std::vector<std::int64_t> starts = Simulate(kInterval, 199, whileWaiting, inHandler);
    const QString gaps = Gaps(starts);
    QCOMPARE(starts.back(), kInterval * 199 + lost);
    QVERIFY2(2 * ShortestGap(starts) >= kInterval, qPrintable(gaps));
  }

  void stoppedAtZero() {
    PacedTimer timer;
    int fired = 0;
    connect(&timer, &PacedTimer::fired, this, [&] { ++fired; });
    QCOMPARE(timer.Interval(), 0);
    QVERIFY(IntervalsPassed(5, 6));
    QCOMPARE(fired, 0);

    timer.SetInterval(5);
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 2, 10000);
    timer.SetInterval(0);
    QVERIFY(!timer.IsRunning());
    const int stoppedAt = fired;
    QVERIFY(IntervalsPassed(5, 6));
    QCOMPARE(fired, stoppedAt);
  }

  // Stopped from its own handler, the timer stays stopped.
  void stoppedFromItsHandler() {
    PacedTimer timer;
    int fired = 0;
    connect(&timer, &PacedTimer::fired, this, [&] {
      if (++fired == 3) timer.SetInterval(0);
    });
    timer.SetInterval(5);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 10000);
    QVERIFY(!timer.IsRunning());
    QVERIFY(IntervalsPassed(5, 10));
    QCOMPARE(fired, 3);
  }

  // A held timer waits, and counts its interval again from its release.
  void heldUntilReleasedThenCountsFromThere() {
    PacedTimer timer;
    int fired = 0;
    connect(&timer, &PacedTimer::fired, this, [&] { ++fired; });
    timer.SetHeld(true);
    timer.SetInterval(5);
    QVERIFY(IntervalsPassed(5, 8));
    QCOMPARE(fired, 0);
    QCOMPARE(timer.Interval(), 5);

    QElapsedTimer sinceRelease;
    sinceRelease.start();
    timer.SetHeld(false);
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 1, 10000);
    QVERIFY(sinceRelease.elapsed() >= 5);
  }
};

QTEST_MAIN(PacedTimerTest)
#include "tst_paced_timer.moc"
