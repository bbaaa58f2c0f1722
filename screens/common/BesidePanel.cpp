// SPDX-License-Identifier: MIT
#include "BesidePanel.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace galop {

namespace {

constexpr int kGap = 8;
// A frame's likely size while the window manager has not yet framed the
// panel: its title bar and borders.
constexpr QMargins kLikelyFrame(4, 28, 4, 4);

}  // namespace

QRect PlaceBesidePanel(const QRect& panel, int oddsEnd, QSize window, int minWidth,
                       const QRect& room) {
  QSize size = window.boundedTo(room.size());
  const int roomEnd = room.left() + room.width();
  int left = panel.left() + panel.width() + kGap;
  if (left + size.width() > roomEnd) left = panel.left() - kGap - size.width();
  if (left < room.left()) {
    // No room on either side: over the bets, clear of the odds.
    const int besideOdds = roomEnd - std::max(oddsEnd + kGap, room.left());
    if (besideOdds >= minWidth) size.setWidth(std::min(size.width(), besideOdds));
    left = roomEnd - size.width();
  }
  const int top = std::clamp(panel.top(), room.top(),
                             std::max(room.top(), room.top() + room.height() - size.height()));
  return {QPoint(left, top), size};
}

}  // namespace galop

namespace galop {

void PutBesidePanel(QWidget& window, const QWidget& panel, int oddsWidth, int minWidth) {
  const QScreen* screen = panel.screen();
  if (screen == nullptr) return;
  // Framed as the panel is: the game's windows share their decorations.
  const QRect client = panel.geometry();
  const QRect framed = panel.frameGeometry();
  const QMargins frame =
      framed == client
          ? kLikelyFrame
          : QMargins(client.left() - framed.left(), client.top() - framed.top(),
                     framed.right() - client.right(), framed.bottom() - client.bottom());
  const QRect place =
      PlaceBesidePanel(client.marginsAdded(frame), client.left() + oddsWidth,
                       window.size().grownBy(frame), minWidth, screen->availableGeometry());
  window.resize(place.size().shrunkBy(frame));
  window.move(place.topLeft());
}

}  // namespace galop
