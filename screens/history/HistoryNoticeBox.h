// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

#include "HistoryStore.h"

namespace galop {

// Shows what the race history tells the player in a box of its own that
// takes no control from the player: the game's windows, the quit button and
// Ctrl+Q go on working while it is up. It goes when closed.
QMessageBox* ShowHistoryNotice(const HistoryNotice& notice);

}  // namespace galop
