// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

#include "HistoryStore.h"

namespace galop {

// The context of the history's texts in the translation.
class HistoryNoticeWords {
  Q_DECLARE_TR_FUNCTIONS(galop::HistoryNoticeWords)
};

// What the race history tells the player, once, in the player's language.
QString HistoryNoticeText(const HistoryNotice& notice);

}  // namespace galop
