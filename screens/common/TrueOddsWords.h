// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

#include "BetWorth.h"

namespace galop {

// A bet's true odds in the player's language, for the bets' tooltips, their
// accessible descriptions and the card's odds window.
class TrueOddsWords {
  Q_DECLARE_TR_FUNCTIONS(galop::TrueOddsWords)

 public:
  // "Win 3 — finishes first in 41.23% of races; pays 4 per credit; returns
  // 16.49 per 10 staked", or for a pair its chance and return.
  static QString Tooltip(const BetWorth& worth);
  // While the card's figures wait for the panel to be first shown.
  static QString Computing();
  // For every bet of a card whose figures cannot be shown.
  static QString Unavailable();
};

}  // namespace galop
