// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace galop {

// Centres a top-level window on its screen, frame included, the first time
// the game shows it; later showings keep the place the player left it at. On
// a screen too small for it, the title bar stays reachable.
// The window manager frames a window only once it is on the screen, so until
// then the frame last seen on one of the game's windows stands in; should the
// real frame differ, the window is centred again as soon as it is known.
class CentredOnFirstShow : public QObject {
 public:
  explicit CentredOnFirstShow(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Stage { NotShown, AwaitingFrame, Placed };

  void Centre(const QMargins& frame);
  void CentreOnceFramed();

  static constexpr int kLooks = 40;
  static constexpr int kLookMs = 50;

  QWidget& window_;
  Stage stage_ = Stage::NotShown;
  QMargins centredFor_;
  int looks_ = 0;
};

}  // namespace galop
