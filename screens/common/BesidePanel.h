// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

namespace galop {

// Where a window goes that is read together with the betting panel, frame
// included: on the panel's right, or its left, where there is room; on a
// screen too narrow for that, over the panel's bets at the screen's right
// edge, narrowed so the panel's odds, which end at screen x `oddsEnd`, stay
// in view (as long as `minWidth` is left). Always on the free area `room`,
// shortened to fit it.
QRect PlaceBesidePanel(const QRect& panel, int oddsEnd, QSize window, int minWidth,
                       const QRect& room);

// Moves and, where it must, shrinks `window` to its place beside `panel`,
// whose odds take up its leftmost `oddsWidth` pixels.
void PutBesidePanel(QWidget& window, const QWidget& panel, int oddsWidth, int minWidth);

}  // namespace galop
