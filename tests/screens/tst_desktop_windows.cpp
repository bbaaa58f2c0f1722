#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <utility>

#include "BettingPanelLayout.h"
#include "VirtualDesktop.h"

using galop::test::Describe;
using galop::test::Desktop;
using galop::test::Placement;
using galop::test::PlacementOf;

namespace {

const QString kPanel = QStringLiteral("BET");
const QString kStatistics = QStringLiteral("GALOP — Statistics");
const QString kCardOdds = QStringLiteral("GALOP — This card's odds");
const QString kTip = QStringLiteral("GALOP — Tip");

// The real program on the desktop, with its own settings and history, in
// English unless told; `actions` are the menu entries it chooses as it starts.
class Program {
 public:
  Program(const Desktop& desktop, const QString& actions, bool tipSeen,
          const QString& lang = QStringLiteral("en_US.UTF-8")) {
    if (tipSeen) {
      QSettings windows(home_.filePath(QStringLiteral("config/galop/windows.ini")),
                        QSettings::IniFormat);
      windows.setValue(QStringLiteral("hints/firstStartShown"), true);
    }
    QProcessEnvironment env = desktop.Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("LANG"), lang);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), actions);
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("/nonexistent/no-such-server"));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(GALOP_PROGRAM), {});
  }

  ~Program() {
    process_.kill();
    process_.waitForFinished(10000);
  }

  QProcess& Process() { return process_; }

 private:
  QTemporaryDir home_;
  QProcess process_;
};

// The program's windows by title, once each is framed.
QMap<QString, QString> FramedWindows(const Desktop& desktop, qint64 pid) {
  QMap<QString, QString> byTitle;
  for (const QString& window : desktop.WindowsOf(pid))
    if (!PlacementOf(desktop, window).frame.isNull()) byTitle[desktop.Title(window)] = window;
  return byTitle;
}

}  // namespace

// The real program on a 1366x768 screen, the commonest laptop size, under a
// real window manager.
class DesktopWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(QStringLiteral(GALOP_PROGRAM)).isExecutable(), GALOP_PROGRAM);
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xwininfo", "xdotool"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup-deps.sh installs it)")
                             .arg(QString::fromLatin1(tool))));
    }
    desktop_ = std::make_unique<Desktop>();
    const QString failed = desktop_->Start(QSize(1366, 768));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  void cleanupTestCase() { desktop_.reset(); }

  // Every window the game opens lies whole, frame and all, on the free area
  // of the screen; the card's odds leave the panel's odds in view.
  void everyWindowOnTheScreen() {
    Program game(*desktop_, QStringLiteral("statistics,cardOdds,howToPlay,keyboardShortcuts,about"),
                 false);
    QVERIFY2(game.Process().waitForStarted(10000), qPrintable(game.Process().errorString()));
    const QStringList titles = {kPanel,
                                kStatistics,
                                kCardOdds,
                                QStringLiteral("How to play GALOP"),
                                QStringLiteral("GALOP keyboard shortcuts"),
                                QStringLiteral("About GALOP"),
                                kTip};
    QMap<QString, QString> windows;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (windows = FramedWindows(*desktop_, game.Process().processId())).keys().size() ==
            titles.size(),
        qPrintable(QStringList(windows.keys()).join(u',')), 120000);
    for (const QString& title : titles) QVERIFY2(windows.contains(title), qPrintable(title));

    const QRect area = desktop_->WorkArea();
    QVERIFY(!area.isEmpty());
    for (const QString& title : titles) {
      const Placement placement = PlacementOf(*desktop_, windows[title]);
      QVERIFY2(area.contains(placement.Outer()),
               qPrintable(title + QStringLiteral(": ") + Describe(placement)));
    }
    const QRect panel = PlacementOf(*desktop_, windows[kPanel]).client;
    const QRect odds(panel.topLeft(), QSize(galop::PanelOddsSideWidth(), panel.height()));
    const Placement cardOdds = PlacementOf(*desktop_, windows[kCardOdds]);
    QVERIFY2(!cardOdds.Outer().intersects(odds), qPrintable(Describe(cardOdds)));
  }

  // The tip a new player sees first lies whole on the screen in either
  // language, its words taking the room they need.
  void tipOnTheScreen_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "en_US.UTF-8" << kTip;
    QTest::newRow("Japanese") << "ja_JP.UTF-8" << QStringLiteral("GALOP — ヒント");
  }

  void tipOnTheScreen() {
    QFETCH(QString, lang);
    QFETCH(QString, title);
    Program game(*desktop_, QString(), false, lang);
    QVERIFY2(game.Process().waitForStarted(10000), qPrintable(game.Process().errorString()));
    const qint64 pid = game.Process().processId();
    QMap<QString, QString> windows;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (windows = FramedWindows(*desktop_, pid)).contains(title) && windows.contains(kPanel),
        qPrintable(QStringList(windows.keys()).join(u',')), 120000);
    const QRect area = desktop_->WorkArea();
    for (const QString& shown : {kPanel, title}) {
      const Placement placement = PlacementOf(*desktop_, windows[shown]);
      QVERIFY2(area.contains(placement.Outer()),
               qPrintable(shown + QStringLiteral(": ") + Describe(placement)));
    }
    // Level with the panel where the window manager put it, not where the
    // panel was before it was placed.
    const auto tops = [&] {
      return std::pair(PlacementOf(*desktop_, windows[kPanel]).Outer().top(),
                       PlacementOf(*desktop_, windows[title]).Outer().top());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(std::abs(tops().first - tops().second) <= 1,
                              qPrintable(QStringLiteral("panel's top at %1, the tip's at %2")
                                             .arg(tops().first)
                                             .arg(tops().second)),
                              30000);
  }

  // Escape and Ctrl+W close the statistics and the card's odds.
  void closedFromTheKeyboard_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    for (const QString& key : {QStringLiteral("Escape"), QStringLiteral("ctrl+w")}) {
      QTest::addRow("statistics, %s", qPrintable(key)) << "statistics" << kStatistics << key;
      QTest::addRow("card's odds, %s", qPrintable(key)) << "cardOdds" << kCardOdds << key;
    }
  }

  void closedFromTheKeyboard() {
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, key);
    Program game(*desktop_, action, true);
    QVERIFY2(game.Process().waitForStarted(10000), qPrintable(game.Process().errorString()));
    const qint64 pid = game.Process().processId();
    QTRY_VERIFY_WITH_TIMEOUT(FramedWindows(*desktop_, pid).contains(title), 120000);
    const QString window = FramedWindows(*desktop_, pid).value(title);
    desktop_->Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window},
                   QStringLiteral("xdotool"));
    desktop_->Tool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key},
                   QStringLiteral("xdotool"));
    QTRY_VERIFY_WITH_TIMEOUT(!FramedWindows(*desktop_, pid).contains(title), 120000);
    // The game itself plays on.
    QVERIFY(FramedWindows(*desktop_, pid).contains(kPanel));
  }

 private:
  std::unique_ptr<Desktop> desktop_;
};

QTEST_MAIN(DesktopWindowsTest)
#include "tst_desktop_windows.moc"
