// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "HistoryStats.h"

namespace galop {

// How the stakes did against their true odds, in the player's language:
// "Lucky: paid 340 against 250 expected ..." or that there is nothing to
// compare yet.
QString LuckInWords(const LuckFigures& luck);

}  // namespace galop
