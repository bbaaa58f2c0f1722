#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include "PacedTimer.h"

using galop::PacedTimer;

class PacedTimerTest : public QObject {
  Q_OBJECT

 private slots:
  void stoppedAtZero() {
    PacedTimer timer;
    int fired = 0;
    connect(&timer, &PacedTimer::fired, this, [&] { ++fired; });
    QCOMPARE(timer.Interval(), 0);
    QTest::qWait(30);
    QCOMPARE(fired, 0);

    timer.SetInterval(5);
    QTRY_VERIFY(fired >= 2);
    timer.SetInterval(0);
    const int stoppedAt = fired;
    QTest::qWait(30);
    QCOMPARE(fired, stoppedAt);
  }

  // The pace follows the clock: a slow handler delays the next firing, not
  // every later one, so the race does not fall behind tick by tick.
  void aSlowTickDoesNotDelayTheRest() {
    PacedTimer timer;
    QElapsedTimer clock;
    int fired = 0;
    qint64 eighth = 0;
    connect(&timer, &PacedTimer::fired, this, [&] {
      ++fired;
      if (fired == 2) QThread::msleep(80);
      if (fired == 8) {
        eighth = clock.elapsed();
        timer.SetInterval(0);
      }
    });
    clock.start();
    timer.SetInterval(50);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 8, 5000);
    // On the clock: 8 x 50 = 400 ms. Chained from each firing: 480 ms or more.
    // Only the chained bound is asserted above, so a busy machine's jitter
    // cannot fail the test.
    QVERIFY2(eighth >= 395 && eighth < 480, qPrintable(QString::number(eighth)));
    QTest::qWait(120);
    QCOMPARE(fired, 8);  // stopped from its own handler, it stays stopped
  }

  // A held timer waits, and counts its interval again from its release.
  void heldUntilReleasedThenCountsFromThere() {
    PacedTimer timer;
    int fired = 0;
    connect(&timer, &PacedTimer::fired, this, [&] { ++fired; });
    timer.SetHeld(true);
    timer.SetInterval(5);
    QTest::qWait(40);
    QCOMPARE(fired, 0);
    QCOMPARE(timer.Interval(), 5);

    QElapsedTimer sinceRelease;
    sinceRelease.start();
    timer.SetHeld(false);
    QTRY_VERIFY(fired >= 1);
    QVERIFY(sinceRelease.elapsed() >= 5);
  }
};

QTEST_MAIN(PacedTimerTest)
#include "tst_paced_timer.moc"
