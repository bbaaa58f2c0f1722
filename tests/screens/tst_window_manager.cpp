#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

namespace {

// A virtual display with a real window manager on it, for as long as the
// test runs.
class Desktop {
 public:
  ~Desktop() {
    for (QProcess* p : {&windowManager_, &display_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(10000)) p->kill();
      p->waitForFinished();
    }
  }

  // An empty string, or what went wrong.
  QString Start() {
    // Xvfb picks a free display itself and tells its number once it takes
    // connections.
    display_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!display_.waitForStarted(10000)) return QStringLiteral("Xvfb did not start");
    QByteArray number;
    while (!number.contains('\n') && display_.waitForReadyRead(30000))
      number += display_.readAllStandardOutput();
    if (!number.contains('\n')) return QStringLiteral("Xvfb gave no display number");
    name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    windowManager_.setProcessEnvironment(Environment());
    windowManager_.start(QStringLiteral("openbox"), {});
    if (!windowManager_.waitForStarted(10000)) return QStringLiteral("openbox did not start");
    const bool managed = QTest::qWaitFor(
        [this] {
          return Tool({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
              .contains(QStringLiteral("window id"));
        },
        30000);
    if (!managed) return QStringLiteral("openbox took no charge of the display");
    return {};
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
  }

  // What xprop (or another X tool) says on this display.
  QString Tool(const QStringList& args, const QString& tool = QStringLiteral("xprop")) const {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(tool, args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  QString Property(const QString& window, const char* name) const {
    return Tool({QStringLiteral("-id"), window, QStringLiteral("-notype"),
                 QString::fromLatin1(name)})
        .trimmed();
  }

  // The managed windows the process `pid` shows.
  QStringList WindowsOf(qint64 pid) const {
    QStringList ours;
    const QString list = Tool(
        {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_CLIENT_LIST")});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = id.globalMatch(list); it.hasNext();) {
      const QString window = it.next().captured();
      if (Property(window, "_NET_WM_PID") == QStringLiteral("_NET_WM_PID = %1").arg(pid))
        ours << window;
    }
    return ours;
  }

 private:
  QProcess display_;
  QProcess windowManager_;
  QString name_;
};

int Number(const QString& text, const QString& pattern) {
  const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Where the window manager shows a window: its client area and its frame.
struct Placement {
  QRect client;
  QMargins frame;  // left, top, right, bottom
  QString sizeHints;

  QRect Outer() const { return client.marginsAdded(frame); }
};

Placement PlacementOf(const Desktop& desktop, const QString& window) {
  const QString info = desktop.Tool({QStringLiteral("-id"), window}, QStringLiteral("xwininfo"));
  Placement p;
  p.client = QRect(Number(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                   Number(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                   Number(info, QStringLiteral("Width:\\s+(\\d+)")),
                   Number(info, QStringLiteral("Height:\\s+(\\d+)")));
  const QRegularExpressionMatch extents =
      QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
          .match(desktop.Property(window, "_NET_FRAME_EXTENTS"));
  if (extents.hasMatch())
    p.frame = QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(),
                       extents.captured(2).toInt(), extents.captured(4).toInt());
  p.sizeHints = desktop.Property(window, "WM_NORMAL_HINTS");
  return p;
}

QString Describe(const Placement& p) {
  return QStringLiteral("client %1,%2 %3x%4, frame %5 %6 %7 %8")
      .arg(p.client.x())
      .arg(p.client.y())
      .arg(p.client.width())
      .arg(p.client.height())
      .arg(p.frame.left())
      .arg(p.frame.top())
      .arg(p.frame.right())
      .arg(p.frame.bottom());
}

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
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xwininfo"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup-deps.sh installs it)")
                             .arg(QString::fromLatin1(tool))));
    }
    desktop_ = std::make_unique<Desktop>();
    const QString failed = desktop_->Start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
  }

  void cleanupTestCase() { desktop_.reset(); }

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
