// SPDX-License-Identifier: MIT
#include "SecondaryWindow.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "WindowCentring.h"

namespace galop {

namespace {

// Room left for the frame a window manager adds: the title bar and borders.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

}  // namespace

QSettings WindowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("galop"),
                   QStringLiteral("windows"));
}

QSize FittingOnScreen(const QWidget& window, QSize wanted) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return wanted;
  const QSize room = screen->availableGeometry().size().shrunkBy(kFrameAllowance);
  return wanted.boundedTo(room).expandedTo(window.minimumSize());
}

SecondaryWindow::SecondaryWindow(QWidget& window, const QString& name, bool escapeCloses,
                                 bool centred)
    : QObject(&window), window_(window), key_(name + QStringLiteral("/geometry")) {
  auto* close = new QAction(&window);
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
  if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
    keys << QKeySequence(Qt::CTRL | Qt::Key_W);
  if (escapeCloses) keys << QKeySequence(Qt::Key_Escape);
  close->setShortcuts(keys);
  close->setShortcutContext(Qt::WindowShortcut);
  connect(close, &QAction::triggered, &window, &QWidget::close);
  window.addAction(close);

  // A move or resize is kept once the player lets go, not at every step.
  saveSoon_.setSingleShot(true);
  saveSoon_.setInterval(500);
  connect(&saveSoon_, &QTimer::timeout, this, &SecondaryWindow::Save);
  window.installEventFilter(this);
  Restore();
  if (!restored_ && centred) new CentredOnFirstShow(window);
}

QString SecondaryWindow::FilePath() {
  return WindowSettings().fileName();
}

void SecondaryWindow::Restore() {
  const QByteArray kept = WindowSettings().value(key_).toByteArray();
  // restoreGeometry() brings a window kept on a screen that is gone back
  // onto one that is there.
  restored_ = !kept.isEmpty() && window_.restoreGeometry(kept);
  if (!restored_) window_.resize(FittingOnScreen(window_, window_.size()));
}

void SecondaryWindow::Save() {
  if (!shownOnce_) return;
  WindowSettings().setValue(key_, window_.saveGeometry());
}

bool SecondaryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Show:
      shownOnce_ = true;
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (window_.isVisible()) saveSoon_.start();
      break;
    case QEvent::Hide:
      saveSoon_.stop();
      Save();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace galop
