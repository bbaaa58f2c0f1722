// SPDX-License-Identifier: MIT
#include <signal.h>

#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "MissingPrograms.h"
#include "TipShown.h"
#include "VirtualDesktop.h"

namespace {

using galop::test::Describe;
using galop::test::Desktop;
using galop::test::Placement;
using galop::test::PlacementOf;

// Centred on the 1280x1024 screen, frame included, to the pixel the halving
// leaves.
bool Centred(const Placement& p) {
  const QRect outer = p.Outer();
  return !p.frame.isNull() && std::abs(2 * outer.left() + outer.width() - 1280) <= 1 &&
         std::abs(2 * outer.top() + outer.height() - 1024) <= 1;
}

}  // namespace

// The real program on a virtual display with a window manager: each window
// has exactly its own title, a client area of its own fixed size, and sits
// centred on the screen with its frame.
class WindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(QStringLiteral(GALOP_PROGRAM)).isExecutable(), GALOP_PROGRAM);
    if (const QString missing = galop::test::MissingPrograms({{"Xvfb", "xvfb"},
                                                              {"openbox", "openbox"},
                                                              {"xprop", "x11-utils"},
                                                              {"xwininfo", "x11-utils"}});
        !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no virtual desktop: missing ") + missing));
    desktop_ = std::make_unique<Desktop>();
    const QString failed = desktop_->Start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  void cleanupTestCase() { desktop_.reset(); }

  // Each test goes on with the window manager in charge.
  void init() {
    const QString failed = desktop_->KeepManaged();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  // A window manager that went away is started again before the next test;
  // one that never takes charge is said to, with what it did, and soon.
  void windowManagerKeptInCharge() {
    const qint64 first = desktop_->WindowManagerId();
    QVERIFY(first > 0);
    QCOMPARE(::kill(static_cast<pid_t>(first), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!desktop_->Managed(), 30000);
    QCOMPARE(desktop_->KeepManaged(), QString());
    QVERIFY(desktop_->Managed());
    QVERIFY(desktop_->WindowManagerId() != first);

    Desktop unmanaged(QStringLiteral("true"));
    const QString failed = unmanaged.Start(QSize(640, 480));
    QVERIFY2(failed.startsWith(QStringLiteral("true took no charge of the display in 3 attempts")),
             qPrintable(failed));
    QVERIFY2(failed.count(QStringLiteral("it ended with status 0")) == 3, qPrintable(failed));
  }

  void windowAsTheDesktopShowsIt_data() {
    QTest::addColumn<int>("races");  // 0: the panel stays; 1: a race runs
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");

    QTest::newRow("betting panel") << 0 << QStringLiteral("BET") << QSize(861, 674);
    QTest::newRow("race screen") << 1 << QStringLiteral("GALOP") << QSize(900, 623);
  }

  void windowAsTheDesktopShowsIt() {
    QFETCH(int, races);
    QFETCH(QString, title);
    QFETCH(QSize, client);

    QProcessEnvironment env = desktop_->Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
    // A race that lasts minutes, so its screen stays up to be looked at.
    env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1000"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("/nonexistent/no-such-server"));
    // Settings of its own, in which the first start's tip was seen: the one
    // window is the panel or the race screen.
    QTemporaryDir config;
    galop::test::MarkFirstStartTipShown(config.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(GALOP_PROGRAM), {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    const auto stop = qScopeGuard([&game] {
      game.kill();
      game.waitForFinished(10000);
    });

    // The panel is hidden while a race runs, so then the one window is the
    // race screen.
    const QString shown =
        races > 0 ? QStringLiteral("race 1 started") : QStringLiteral("panel shown");
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += game.readAllStandardOutput()).contains(shown.toUtf8()), 30000);
    QStringList windows;
    QTRY_COMPARE_WITH_TIMEOUT((windows = desktop_->WindowsOf(game.processId())).size(), 1, 30000);
    const QString window = windows.front();

    QCOMPARE(desktop_->Property(window, "_NET_WM_NAME"),
             QStringLiteral("_NET_WM_NAME = \"%1\"").arg(title));

    // Framed, then centred frame and all (the window may be placed again
    // once its frame is known).
    Placement placement;
    QTRY_VERIFY2_WITH_TIMEOUT(Centred(placement = PlacementOf(*desktop_, window)),
                              qPrintable(Describe(placement)), 20000);
    QCOMPARE(placement.client.size(), client);
    const QString fixed = QStringLiteral("%1 by %2").arg(client.width()).arg(client.height());
    QVERIFY2(placement.sizeHints.contains(QStringLiteral("minimum size: ") + fixed) &&
                 placement.sizeHints.contains(QStringLiteral("maximum size: ") + fixed),
             qPrintable(placement.sizeHints));
  }

 private:
  std::unique_ptr<Desktop> desktop_;
};

QTEST_MAIN(WindowManagerTest)
#include "tst_window_manager.moc"
