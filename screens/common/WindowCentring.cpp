// SPDX-License-Identifier: MIT
#include "WindowCentring.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace galop {

namespace {

// The frame the window manager gave the last of our windows it framed: our
// windows share their decorations.
QMargins& LastFrameSeen() {
  static QMargins frame;
  return frame;
}

// The frame as the window system has it now. QWidget::frameGeometry() is no
// use here: it keeps the frame seen at the window's last move or resize,
// which for a window shown before the window manager framed it is none, and
// the framing itself moves nothing.
QMargins FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace

CentredOnFirstShow::CentredOnFirstShow(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool CentredOnFirstShow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || stage_ == Stage::Placed) return false;
  if (stage_ == Stage::NotShown) {
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      const QMargins known = FrameOf(window_);
      Centre(known.isNull() ? LastFrameSeen() : known);
      stage_ = Stage::AwaitingFrame;
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Expose:
    case QEvent::Paint:
    case QEvent::WindowActivate:
      CentreOnceFramed();
      break;
    default:
      break;
  }
  return false;
}

// The frame may become known after the window's last event of its showing:
// look again a few times, briefly.
void CentredOnFirstShow::CentreOnceFramed() {
  if (stage_ != Stage::AwaitingFrame) return;
  const QMargins frame = FrameOf(window_);
  if (frame.isNull()) {  // not framed yet, or no window manager at all
    if (looks_++ < kLooks) QTimer::singleShot(kLookMs, this, &CentredOnFirstShow::CentreOnceFramed);
    return;
  }
  LastFrameSeen() = frame;
  stage_ = Stage::Placed;
  if (frame != centredFor_) Centre(frame);
}

void CentredOnFirstShow::Centre(const QMargins& frame) {
  centredFor_ = frame;
  const QScreen* screen = window_.screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QSize outer = window_.size().grownBy(frame);
  const int left = available.left() + (available.width() - outer.width()) / 2;
  const int top = available.top() + (available.height() - outer.height()) / 2;
  const QPoint client = QPoint(std::max(left, available.left()), std::max(top, available.top())) +
                        QPoint(frame.left(), frame.top());
  // move() places the frame by the frame Qt knows of, which may be none yet.
  window_.move(client - (window_.geometry().topLeft() - window_.pos()));
}

}  // namespace galop
