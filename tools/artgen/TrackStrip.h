// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace galop::artgen {

// The 5000 x 50 track strip seen from the side: a striped rail along the top,
// grass below, and near the right end the goal post with GOAL written beside it.
QImage DrawTrackStrip();

}  // namespace galop::artgen
