// SPDX-License-Identifier: MIT
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "BettingPanelLayout.h"
#include "MissingPrograms.h"
#include "TipShown.h"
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
// What the game says, on its settings' debug lines, of the tip as it starts.
const QString kTipKept = QStringLiteral("the first-start tip was shown at an earlier start");
const QString kTipShows = QStringLiteral("the first-start tip shows once the panel is placed");

// The real program on the desktop, with its own settings and history (or
// those in `home`, kept from an earlier start), in English unless told;
// `actions` are the menu entries it chooses as it starts.
class Program {
 public:
  Program(const Desktop& desktop, const QString& actions, bool tipSeen,
          const QString& lang = QStringLiteral("en_US.UTF-8"), const QString& home = QString())
      : home_(home.isEmpty() ? ownHome_.path() : home) {
    if (tipSeen) galop::test::MarkFirstStartTipShown(home_.filePath(QStringLiteral("config")));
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
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("galop.settings.debug=true"));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(GALOP_PROGRAM), {});
  }

  ~Program() {
    process_.kill();
    process_.waitForFinished(10000);
  }

  QProcess& Process() { return process_; }

 private:
  QTemporaryDir ownHome_;
  QDir home_;
  QProcess process_;
};

// The program's windows by title, once each is framed.
QMap<QString, QString> FramedWindows(const Desktop& desktop, qint64 pid) {
  QMap<QString, QString> byTitle;
  for (const QString& window : desktop.WindowsOf(pid))
    if (!PlacementOf(desktop, window).frame.isNull()) byTitle[desktop.Title(window)] = window;
  return byTitle;
}

// The titles of the windows the program shows, framed or not.
QStringList TitlesOf(const Desktop& desktop, qint64 pid) {
  QStringList titles;
  for (const QString& window : desktop.WindowsOf(pid)) titles << desktop.Title(window);
  return titles;
}

// True when the program ended cleanly; otherwise says how it ended, with
// what it said on stderr.
bool EndedCleanly(QProcess& process) {
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
  qWarning().noquote() << (process.exitStatus() == QProcess::CrashExit
                               ? QStringLiteral("crashed")
                               : QStringLiteral("ended with status %1").arg(process.exitCode()))
                       << "saying:\n"
                       << QString::fromLocal8Bit(process.readAllStandardError());
  return false;
}

// Those of `titles` that do not lie whole, frame and all, on `area`, as
// "title: placement" lines; empty when all do.
QString Outside(const Desktop& desktop, const QMap<QString, QString>& windows,
                const QStringList& titles, const QRect& area) {
  QStringList outside;
  for (const QString& title : titles) {
    const Placement placement = PlacementOf(desktop, windows.value(title));
    if (!area.contains(placement.Outer()))
      outside << title + QStringLiteral(": ") + Describe(placement);
  }
  return outside.join(u'\n');
}

// The rows and columns of a window's client area that show black on
// `screen`, counting only those of which the windows above it (`above`,
// frames and all) hide less than half: a window that was never painted, or
// not again after it moved. Such a window shows what the screen held
// before, black with perhaps a line of an old frame, hence "black" is nine
// pixels in ten. As a line "title: rows, columns, placement", or empty when
// there are none.
QString Unpainted(const QImage& screen, const Placement& window, const QRegion& above,
                  const QString& title) {
  const QRect client = window.client.intersected(screen.rect());
  QList<int> rowShown(client.height()), rowBlack(client.height()), columnShown(client.width()),
      columnBlack(client.width());
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x) {
      const QPoint at = client.topLeft() + QPoint(x, y);
      if (above.contains(at)) continue;
      const bool black = (screen.pixel(at) & 0xffffff) == 0;
      ++rowShown[y];
      ++columnShown[x];
      rowBlack[y] += black;
      columnBlack[x] += black;
    }
  }
  const auto blackLines = [](const QList<int>& shown, const QList<int>& black, int length) {
    int lines = 0;
    for (qsizetype i = 0; i < shown.size(); ++i)
      lines += shown[i] >= length / 2 && black[i] * 10 >= shown[i] * 9;
    return lines;
  };
  const int rows = blackLines(rowShown, rowBlack, client.width());
  const int columns = blackLines(columnShown, columnBlack, client.height());
  if (rows == 0 && columns == 0) return {};
  return QStringLiteral("%1: %2 black rows, %3 black columns; %4")
      .arg(title)
      .arg(rows)
      .arg(columns)
      .arg(Describe(window));
}

// Those of `titles` that show black where they are not covered, as lines
// (see Unpainted()); empty when all are painted.
QString UnpaintedOf(const Desktop& desktop, const QMap<QString, QString>& windows,
                    const QStringList& titles) {
  const QImage screen = desktop.Screen();
  if (screen.isNull()) return QStringLiteral("the screen could not be read");
  QStringList faults;
  QRegion above;
  const QStringList stacking = desktop.Stacking();
  for (auto window = stacking.rbegin(); window != stacking.rend(); ++window) {
    const Placement placement = PlacementOf(desktop, *window);
    const QString title = windows.key(*window);
    if (titles.contains(title)) {
      const QString fault = Unpainted(screen, placement, above, title);
      if (!fault.isEmpty()) faults << fault;
    }
    above += placement.Outer();
  }
  return faults.join(u'\n');
}

}  // namespace

// The real program under a real window manager, on a 1366x768 screen, the
// commonest laptop size, and where a test says so on a smaller one.
class DesktopWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(QStringLiteral(GALOP_PROGRAM)).isExecutable(), GALOP_PROGRAM);
    if (const QString missing = galop::test::MissingPrograms({{"Xvfb", "xvfb"},
                                                              {"openbox", "openbox"},
                                                              {"xprop", "x11-utils"},
                                                              {"xwininfo", "x11-utils"},
                                                              {"xdotool", "xdotool"}});
        !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no virtual desktop: missing ") + missing));
    desktop_ = std::make_unique<Desktop>();
    const QString failed = desktop_->Start(QSize(1366, 768));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  void cleanupTestCase() { desktop_.reset(); }

  // Each test goes on with the window manager in charge.
  void init() {
    const QString failed = desktop_->KeepManaged();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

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
    const QString outside = Outside(*desktop_, windows, titles, area);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    const QRect panel = PlacementOf(*desktop_, windows[kPanel]).client;
    const QRect odds(panel.topLeft(), QSize(galop::PanelOddsSideWidth(), panel.height()));
    const Placement cardOdds = PlacementOf(*desktop_, windows[kCardOdds]);
    QVERIFY2(!cardOdds.Outer().intersects(odds), qPrintable(Describe(cardOdds)));
  }

  // On a screen smaller than they would be, the statistics, the card's odds
  // and the help windows each open whole on it the first time.
  void secondaryWindowsFitASmallScreen() {
    Desktop small;
    const QString failed = small.Start(QSize(1024, 600));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Program game(small, QStringLiteral("statistics,cardOdds,howToPlay,about"), true);
    QVERIFY2(game.Process().waitForStarted(10000), qPrintable(game.Process().errorString()));
    const QStringList titles = {kStatistics, kCardOdds, QStringLiteral("How to play GALOP"),
                                QStringLiteral("About GALOP")};
    QMap<QString, QString> windows;
    const auto allFramed = [&] {
      windows = FramedWindows(small, game.Process().processId());
      return std::all_of(titles.begin(), titles.end(),
                         [&](const QString& title) { return windows.contains(title); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(allFramed(), qPrintable(QStringList(windows.keys()).join(u',')),
                              120000);
    const QRect area = small.WorkArea();
    QVERIFY(!area.isEmpty());
    // A window is placed again once its frame is known: it may take a moment
    // to settle.
    QString outside;
    QTRY_VERIFY2_WITH_TIMEOUT((outside = Outside(small, windows, titles, area)).isEmpty(),
                              qPrintable(outside), 30000);
  }

  // On a screen smaller than they would be, with the tip beside the panel,
  // every window opened at the start shows what it holds where nothing
  // covers it, once the window manager has placed them.
  void windowsOpenedAtTheStartArePaintedOnASmallScreen() {
    Desktop small;
    const QString failed = small.Start(QSize(1024, 600));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Program game(small, QStringLiteral("statistics,cardOdds,howToPlay,keyboardShortcuts,about"),
                 false);
    QVERIFY2(game.Process().waitForStarted(10000), qPrintable(game.Process().errorString()));
    const QStringList titles = {kStatistics,
                                kCardOdds,
                                QStringLiteral("How to play GALOP"),
                                QStringLiteral("GALOP keyboard shortcuts"),
                                QStringLiteral("About GALOP"),
                                kTip};
    QMap<QString, QString> windows;
    const auto allFramed = [&] {
      windows = FramedWindows(small, game.Process().processId());
      return std::all_of(titles.begin(), titles.end(),
                         [&](const QString& title) { return windows.contains(title); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(allFramed(), qPrintable(QStringList(windows.keys()).join(u',')),
                              120000);
    // A window is placed again once its frame is known, and painted after
    // that: look until all is drawn, or long enough that it never will be.
    // (Each look takes a while, hence a deadline rather than QTRY's count of
    // waits.)
    const QDeadlineTimer deadline(30000);
    QString fault;
    while (!(fault = UnpaintedOf(small, windows, titles)).isEmpty() && !deadline.hasExpired())
      QTest::qWait(200);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The tip shows at the first start, and not at the next with the same
  // settings. Its absence is looked for once the game has said it keeps the
  // tip back and has answered two keys after that.
  void tipAtTheFirstStartOnly() {
    QTemporaryDir home;
    {
      Program first(*desktop_, QString(), false, QStringLiteral("en_US.UTF-8"), home.path());
      QVERIFY2(first.Process().waitForStarted(10000), qPrintable(first.Process().errorString()));
      QMap<QString, QString> windows;
      QTRY_VERIFY2_WITH_TIMEOUT(
          (windows = FramedWindows(*desktop_, first.Process().processId())).contains(kTip) &&
              windows.contains(kPanel),
          qPrintable(QStringList(windows.keys()).join(u',')), 120000);
      // Quit as a player does.
      desktop_->Press(windows[kPanel], QStringLiteral("ctrl+q"));
      QVERIFY2(first.Process().waitForFinished(60000), "the first game did not end");
      QVERIFY(EndedCleanly(first.Process()));
    }

    Program next(*desktop_, QString(), false, QStringLiteral("en_US.UTF-8"), home.path());
    QVERIFY2(next.Process().waitForStarted(10000), qPrintable(next.Process().errorString()));
    const qint64 pid = next.Process().processId();
    QTRY_VERIFY_WITH_TIMEOUT(FramedWindows(*desktop_, pid).contains(kPanel), 120000);
    QString said;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (said += QString::fromUtf8(next.Process().readAllStandardError())).contains(kTipKept) ||
            said.contains(kTipShows),
        qPrintable(said), 120000);
    QVERIFY2(!said.contains(kTipShows), qPrintable(said));
    desktop_->Press(FramedWindows(*desktop_, pid).value(kPanel), QStringLiteral("F3"));
    QTRY_VERIFY_WITH_TIMEOUT(FramedWindows(*desktop_, pid).contains(kCardOdds), 120000);
    desktop_->Press(FramedWindows(*desktop_, pid).value(kCardOdds), QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!TitlesOf(*desktop_, pid).contains(kCardOdds), 120000);
    const QStringList shown = TitlesOf(*desktop_, pid);
    QVERIFY2(shown.contains(kPanel) && !shown.contains(kTip), qPrintable(shown.join(u',')));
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
    desktop_->Press(FramedWindows(*desktop_, pid).value(title), key);
    QTRY_VERIFY_WITH_TIMEOUT(!FramedWindows(*desktop_, pid).contains(title), 120000);
    // The game itself plays on.
    QVERIFY(FramedWindows(*desktop_, pid).contains(kPanel));
  }

 private:
  std::unique_ptr<Desktop> desktop_;
};

QTEST_MAIN(DesktopWindowsTest)
#include "tst_desktop_windows.moc"
