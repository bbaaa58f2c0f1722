// SPDX-License-Identifier: MIT
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "MissingPrograms.h"
#include "TipShown.h"

namespace {

constexpr int kLimitMs = 60000;
const QSize kScreen(1366, 768);
const QSize kPanelClient(861, 674);
// The race screen's result surface, green until the result is drawn: all
// of it that the window shows.
const QSize kResultArea(897, 136);
const QRgb kResultGreen = qRgb(0, 192, 0);

// A headless Wayland compositor of the test's own, which can take pictures
// of its screen.
class Compositor {
 public:
  explicit Compositor(const QString& root) : root_(root) {
    QDir(root_).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(Runtime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ~Compositor() {
    if (weston_.state() == QProcess::NotRunning) return;
    weston_.terminate();
    if (!weston_.waitForFinished(30000)) weston_.kill();
    weston_.waitForFinished();
  }

  QString Start() {
    weston_.setProcessEnvironment(Environment());
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.setStandardOutputFile(QDir(root_).filePath(QStringLiteral("weston.log")));
    weston_.start(
        QStringLiteral("weston"),
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
         QStringLiteral("--width=%1").arg(kScreen.width()),
         QStringLiteral("--height=%1").arg(kScreen.height()), QStringLiteral("--socket=galop-test"),
         QStringLiteral("--idle-time=0"), QStringLiteral("--debug")});
    if (!weston_.waitForStarted(30000)) return QStringLiteral("weston did not start");
    const QDeadlineTimer deadline(kLimitMs);
    while (!QFileInfo::exists(Runtime() + QStringLiteral("/galop-test"))) {
      if (deadline.hasExpired() || weston_.state() == QProcess::NotRunning)
        return QStringLiteral("weston took no clients (see weston.log)");
      QTest::qWait(50);
    }
    return {};
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("galop-test"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("HOME"), root_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root_);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root_);
    env.remove(QStringLiteral("DISPLAY"));
    return env;
  }

  // The screen as it is now; a null image when no picture came.
  QImage Picture(const QString& name) {
    const QString folder = QDir(root_).filePath(name + QString::number(++pictures_));
    QDir().mkpath(folder);
    QProcess shooter;
    shooter.setProcessEnvironment(Environment());
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(30000)) {
      shooter.kill();
      shooter.waitForFinished();
    }
    const QStringList pictures = QDir(folder).entryList({QStringLiteral("*.png")});
    return pictures.isEmpty() ? QImage() : QImage(QDir(folder).filePath(pictures.first()));
  }

 private:
  QString Runtime() const { return QDir(root_).filePath(QStringLiteral("runtime")); }

  QString root_;
  QProcess weston_;
  int pictures_ = 0;
};

// Where a colour covers the picture: the rectangle around every pixel of it.
QRect Extent(const QImage& picture, QRgb colour) {
  QRect extent;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
        extent = extent.united(QRect(x, y, 1, 1));
  return extent;
}

// The colour most pixels of the picture have.
QRgb CommonestColour(const QImage& picture) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) & 0xFFFFFF];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace

// The game on a Wayland compositor: the compositor places the windows, and
// each is drawn whole where it is put.
class ProgramWaylandTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (const QString missing = galop::test::MissingPrograms(
            {{"weston", "weston"}, {"weston-screenshooter", "weston"}});
        !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no Wayland compositor: missing ") + missing));
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    if (platforms.entryList({QStringLiteral("*wayland*")}).isEmpty())
      QSKIP(qPrintable(QStringLiteral("Qt's Wayland platform is not installed (%1)")
                           .arg(galop::test::DebianPackage(QStringLiteral("qt6-wayland")))));
  }

  void bothWindowsAreDrawnWhole() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Compositor compositor(dir.path());
    QCOMPARE(compositor.Start(), QString());

    // One race at a slow tick, so the race screen stays up to be pictured.
    QProcess game;
    QProcessEnvironment env = compositor.Environment();
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QStringLiteral("1"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("2000"));
    // Nothing beside the panel in the picture: the first start's tip was seen.
    galop::test::MarkFirstStartTipShown(env.value(QStringLiteral("XDG_CONFIG_HOME")));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(dir.path());
    QString out;
    const auto read = [&] { out += QString::fromUtf8(game.readAllStandardOutput()); };
    game.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QStringLiteral("3")});
    QVERIFY(game.waitForStarted(30000));

    QTRY_VERIFY_WITH_TIMEOUT((read(), out.contains(QStringLiteral("race 1 started"))), kLimitMs);
    // The race screen drawn down to its lowest row: the result surface whole.
    QImage race;
    QRect raceArea;
    QTRY_VERIFY_WITH_TIMEOUT(
        (race = compositor.Picture(QStringLiteral("race")), raceArea = Extent(race, kResultGreen),
         raceArea.size() == kResultArea),
        kLimitMs);
    QVERIFY(QRect(QPoint(0, 0), kScreen).contains(raceArea));
    game.kill();
    game.waitForFinished();

    // The panel alone, as the game starts: its background is the colour
    // most of the screen shows, and covers its whole client area.
    QProcess panelGame;
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QStringLiteral("0"));
    panelGame.setProcessEnvironment(env);
    panelGame.setWorkingDirectory(dir.path());
    out.clear();
    panelGame.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QStringLiteral("3")});
    QVERIFY(panelGame.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromUtf8(panelGame.readAllStandardOutput()),
                              out.contains(QStringLiteral("panel shown"))),
                             kLimitMs);
    QImage panel;
    QRect panelArea;
    QTRY_VERIFY_WITH_TIMEOUT(
        (panel = compositor.Picture(QStringLiteral("panel")),
         panelArea = Extent(panel, CommonestColour(panel)), panelArea.size() == kPanelClient),
        kLimitMs);
    QVERIFY(QRect(QPoint(0, 0), kScreen).contains(panelArea));
    panelGame.kill();
    panelGame.waitForFinished();
  }
};

QTEST_GUILESS_MAIN(ProgramWaylandTest)
#include "tst_program_wayland.moc"
