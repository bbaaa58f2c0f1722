// SPDX-License-Identifier: MIT
#include "TrueOddsWords.h"

#include "BetSlots.h"
#include "NumberWords.h"

namespace galop {

QString TrueOddsWords::Tooltip(const BetWorth& worth) {
  const QString chance = PercentText(worth.hitRate, 2);
  const QString returns = DecimalText(worth.returnPer10, 2);
  if (KindOfOddsSlot(worth.oddsSlot) == BetKind::Win) {
    return tr("Win %1 — finishes first in %2 of races; pays %3 per credit; returns %4 per 10 "
              "staked")
        .arg(QString::number(HorseOfWinOddsSlot(worth.oddsSlot)), chance, WholeText(worth.pays),
             returns);
  }
  const HorsePair& pair = HorsesOfPairOddsSlot(worth.oddsSlot);
  return tr("Pair %1-%2 — comes in in %3 of races; returns %4 per 10 staked")
      .arg(QString::number(pair.a), QString::number(pair.b), chance, returns);
}

QString TrueOddsWords::Computing() {
  return tr("computing…");
}

QString TrueOddsWords::Unavailable() {
  return tr("true odds not available for this card");
}

}  // namespace galop
