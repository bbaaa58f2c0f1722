// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <utility>

namespace galop::test {

// A virtual display with a real window manager on it, for as long as the
// test runs.
class Desktop {
 public:
  // `windowManager` is the program that takes charge of the display.
  explicit Desktop(QString windowManager = QStringLiteral("openbox"))
      : windowManagerProgram_(std::move(windowManager)) {}

  ~Desktop() {
    for (QProcess* p : {&windowManager_, &display_}) Stop(*p);
  }

  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // An empty string, or what went wrong.
  QString Start(QSize screen = QSize(1280, 1024)) {
    // Xvfb picks a free display itself and tells its number once it takes
    // connections; it keeps the screen in a file, for Screen() to read.
    display_.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-fbdir"), framebufferDir_.path(), QStringLiteral("-nolisten"),
         QStringLiteral("tcp")});
    if (!display_.waitForStarted(10000)) return QStringLiteral("Xvfb did not start");
    QByteArray number;
    while (!number.contains('\n') && display_.waitForReadyRead(30000))
      number += display_.readAllStandardOutput();
    if (!number.contains('\n')) return QStringLiteral("Xvfb gave no display number");
    name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return KeepManaged();
  }

  // Makes sure the window manager is in charge of the display, starting it
  // again where it is not (on a loaded machine it may fail to start, or
  // end): an empty string, or what went wrong every time it was tried.
  QString KeepManaged() {
    if (display_.state() != QProcess::Running) return QStringLiteral("Xvfb is not running");
    if (windowManager_.state() == QProcess::Running && Managed()) return {};
    QStringList failures;
    for (int attempt = 0; attempt < kWindowManagerAttempts; ++attempt) {
      const QString failed = StartWindowManager();
      if (failed.isEmpty()) return {};
      failures << failed;
    }
    return QStringLiteral("%1 took no charge of the display in %2 attempts: %3")
        .arg(windowManagerProgram_)
        .arg(kWindowManagerAttempts)
        .arg(failures.join(QStringLiteral("; ")));
  }

  // True while a window manager is in charge: the root names its check
  // window, and that window, still there, names itself.
  bool Managed() const {
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    const QString check =
        id.match(Tool({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
            .captured(1);
    return !check.isEmpty() && id.match(Tool({QStringLiteral("-id"), check,
                                              QStringLiteral("_NET_SUPPORTING_WM_CHECK")}))
                                       .captured(1) == check;
  }

  qint64 WindowManagerId() const { return windowManager_.processId(); }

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
    for (const QString& window : RootList("_NET_CLIENT_LIST"))
      if (Property(window, "_NET_WM_PID") == QStringLiteral("_NET_WM_PID = %1").arg(pid))
        ours << window;
    return ours;
  }

  // The managed windows, lowest first.
  QStringList Stacking() const { return RootList("_NET_CLIENT_LIST_STACKING"); }

  // A window's title.
  QString Title(const QString& window) const {
    static const QRegularExpression quoted(QStringLiteral("^_NET_WM_NAME = \"(.*)\"$"));
    return quoted.match(Property(window, "_NET_WM_NAME")).captured(1);
  }

  // Brings `window` to the front and presses `key` ("ctrl+q") on it through
  // the server's test extension: the program gets it as from a keyboard.
  void Press(const QString& window, const QString& key) const {
    Tool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window},
         QStringLiteral("xdotool"));
    Tool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key},
         QStringLiteral("xdotool"));
  }

  // What the screen shows, read from the display's own framebuffer: `xwd
  // -root` puts the picture together window by window itself where windows
  // of different colormaps overlap, and can show a window's area black that
  // is not. A null image, with a warning, where it cannot be read.
  QImage Screen() const {
    QFile file(framebufferDir_.filePath(QStringLiteral("Xvfb_screen0")));
    if (!file.open(QIODevice::ReadOnly)) {
      qWarning() << "no framebuffer:" << file.errorString();
      return {};
    }
    const QByteArray dump = file.readAll();
    // An X window dump: a header of big-endian 32-bit fields, the colours,
    // then the pixels in the server's byte order.
    const auto field = [&](int index) {
      return dump.size() < 4 * (index + 1) ? 0u
                                           : qFromBigEndian<quint32>(dump.constData() + 4 * index);
    };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                  bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 pixels = qint64(headerSize) + qint64(colours) * 12;
    if (bitsPerPixel != 32 || byteOrder != 0 ||
        dump.size() < pixels + qint64(bytesPerLine) * height) {
      qWarning() << "framebuffer of an unexpected form:" << bitsPerPixel << "bits," << byteOrder
                 << "byte order," << dump.size() << "bytes";
      return {};
    }
    return QImage(reinterpret_cast<const uchar*>(dump.constData() + pixels), int(width),
                  int(height), int(bytesPerLine), QImage::Format_RGB32)
        .copy();
  }

  // The screen's free area as the window manager gives it.
  QRect WorkArea() const {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
            .match(Tool({QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
    return m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                m.captured(4).toInt())
                        : QRect();
  }

 private:
  static constexpr int kWindowManagerAttempts = 3;
  static constexpr int kWindowManagerMs = 30000;

  static void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished();
  }

  // The windows the root's list `property` names, in its order.
  QStringList RootList(const char* property) const {
    QStringList windows;
    const QString list =
        Tool({QStringLiteral("-root"), QStringLiteral("-notype"), QString::fromLatin1(property)});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = id.globalMatch(list); it.hasNext();) windows << it.next().captured();
    return windows;
  }

  // Starts the window manager afresh and waits until it is in charge: an
  // empty string, or what it did instead.
  QString StartWindowManager() {
    Stop(windowManager_);
    windowManager_.setProcessEnvironment(Environment());
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    // No session manager to wait for.
    windowManager_.start(windowManagerProgram_, {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(10000))
      return QStringLiteral("it did not start (%1)").arg(windowManager_.errorString());
    const QDeadlineTimer deadline(kWindowManagerMs);
    while (!Managed()) {
      if (windowManager_.state() == QProcess::NotRunning)
        return QStringLiteral("it %1, saying \"%2\"")
            .arg(windowManager_.exitStatus() == QProcess::CrashExit
                     ? QStringLiteral("crashed")
                     : QStringLiteral("ended with status %1").arg(windowManager_.exitCode()))
            .arg(QString::fromLocal8Bit(windowManager_.readAll()).trimmed());
      if (deadline.hasExpired())
        return QStringLiteral("not in charge after %1 s, saying \"%2\"")
            .arg(kWindowManagerMs / 1000)
            .arg(QString::fromLocal8Bit(windowManager_.readAll()).trimmed());
      QTest::qWait(50);
    }
    return {};
  }

  QString windowManagerProgram_;
  QTemporaryDir framebufferDir_;
  QProcess display_;
  QProcess windowManager_;
  QString name_;
};

inline int Number(const QString& text, const QString& pattern) {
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

inline Placement PlacementOf(const Desktop& desktop, const QString& window) {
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

inline QString Describe(const Placement& p) {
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

}  // namespace galop::test
