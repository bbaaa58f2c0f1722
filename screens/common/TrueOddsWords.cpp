#include "TrueOddsWords.h"

#include "BetSlots.h"
#include "NumberWords.h"

namespace galop {

QString TrueOddsWords::Tooltip(const BetWorth& worth) {
  // Two decimals: the races are run until every chance is known to ±0.1 point.
  const QString chance = PercentText(worth.hitRate, 2);
  const QString within = DecimalText(100.0 * worth.halfWidth99, 2);
  const QString returns = DecimalText(worth.returnPer10, 2);
  if (worth.oddsSlot < kHorses) {
    return tr("Win %1 — finishes first in %2 of races (±%3 point, %4); pays %5 per credit; "
              "returns %6 per 10 staked")
        .arg(QString::number(worth.oddsSlot + 1), chance, within, Confidence(),
             WholeText(worth.pays), returns);
  }
  const HorsePair& pair = kPairs[static_cast<std::size_t>(worth.oddsSlot - PairOddsSlot(0))];
  return tr("Pair %1-%2 — comes in in %3 of races (±%4 point, %5); returns %6 per 10 staked")
      .arg(QString::number(pair.a), QString::number(pair.b), chance, within, Confidence(), returns);
}

QString TrueOddsWords::Confidence() {
  return PercentText(0.99, 0);
}

QString TrueOddsWords::Computing() {
  return tr("computing…");
}

QString TrueOddsWords::Unavailable() {
  return tr("true odds not available for this card");
}

}  // namespace galop
