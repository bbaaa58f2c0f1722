#pragma once

#include <QString>

#include "HistoryStore.h"

namespace galop {

// What the race history tells the player, once, in the player's language.
QString HistoryNoticeText(const HistoryNotice& notice);

}  // namespace galop
