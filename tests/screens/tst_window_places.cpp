// SPDX-License-Identifier: MIT
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include "BesidePanel.h"
#include "SecondaryWindow.h"

using galop::PlaceBesidePanel;
using galop::SecondaryWindow;

// Where the windows around the two screens go, and that they keep it.
class WindowPlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The player's own window places stay out of it.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  }

  // A window read with the panel lies on the free area, and never over the
  // panel's odds, which it is compared with.
  void besideThePanel_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("expected");
    // A panel of 869x702 with its frame; its odds take its left 461 pixels.
    QTest::newRow("wide screen: on the right")
        << QRect(0, 0, 1920, 1080) << QRect(500, 189, 869, 702) << QRect(1377, 189, 528, 732);
    QTest::newRow("panel at the right edge: on the left")
        << QRect(0, 0, 1920, 1080) << QRect(1051, 100, 869, 702) << QRect(515, 100, 528, 732);
    QTest::newRow("1366x768: over the bets at the right edge, top on the screen")
        << QRect(0, 0, 1366, 768) << QRect(248, 33, 869, 702) << QRect(838, 33, 528, 732);
    QTest::newRow("a taskbar at the bottom: shortened to the free area")
        << QRect(0, 0, 1366, 728) << QRect(248, 13, 869, 702) << QRect(838, 0, 528, 728);
    QTest::newRow("1024x768: narrowed to leave the odds in view")
        << QRect(0, 0, 1024, 768) << QRect(77, 33, 869, 702) << QRect(546, 33, 478, 732);
  }

  void besideThePanel() {
    QFETCH(QRect, room);
    QFETCH(QRect, panel);
    QFETCH(QRect, expected);
    const int oddsEnd = panel.left() + 461;
    const QRect place = PlaceBesidePanel(panel, oddsEnd, QSize(528, 732), 360, room);
    QCOMPARE(place, expected);
    QVERIFY(room.contains(place));
    QVERIFY(place.left() > oddsEnd || place.right() < panel.left());
  }

  // Ctrl+W closes any window around the two screens; Escape those that ask.
  void closeKeys_data() {
    QTest::addColumn<bool>("escapeCloses");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Ctrl+W") << false << QKeySequence(Qt::CTRL | Qt::Key_W) << true;
    QTest::newRow("Escape, asked") << true << QKeySequence(Qt::Key_Escape) << true;
    QTest::newRow("Escape, not asked") << false << QKeySequence(Qt::Key_Escape) << false;
  }

  void closeKeys() {
    QFETCH(bool, escapeCloses);
    QFETCH(QKeySequence, key);
    QFETCH(bool, closes);
    QWidget window;
    new SecondaryWindow(window, QStringLiteral("keys"), escapeCloses);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, key);
    QCOMPARE(window.isVisible(), !closes);
  }

  // A window shown again in a later run comes back where the player left
  // it, and at the size they gave it.
  void keptFromOneRunToTheNext() {
    const QRect left(QPoint(123, 87), QSize(401, 333));
    {
      QWidget window;
      window.resize(600, 500);
      new SecondaryWindow(window, QStringLiteral("kept"), true);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.setGeometry(left);
      window.close();
    }
    QWidget again;
    again.resize(600, 500);
    auto* place = new SecondaryWindow(again, QStringLiteral("kept"), true);
    QVERIFY(place->Restored());
    QCOMPARE(again.geometry(), left);

    QWidget other;
    other.resize(600, 500);
    QVERIFY(!(new SecondaryWindow(other, QStringLiteral("never shown"), true))->Restored());
  }

 private:
  QTemporaryDir config_;
};

QTEST_MAIN(WindowPlacesTest)
#include "tst_window_places.moc"
