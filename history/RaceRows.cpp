// SPDX-License-Identifier: MIT
#include "sql/RaceRows.h"

#include <QVariant>

#include "BetSlots.h"

namespace galop {

QString RunningTotalsColumns() {
  return QStringLiteral(
      "game_n, game_best, game_run, game_longest, game_luck_stakes, game_expected,"
      " game_luck_paid, game_variance, all_n, all_best, all_longest, all_luck_stakes,"
      " all_expected, all_luck_paid, all_variance");
}

void BindRunningTotals(QSqlQuery& query, const RunningTotals& game, const RunningTotals& all) {
  for (const RunningTotals* t : {&game, &all}) {
    query.addBindValue(QVariant::fromValue<qint64>(t->races));
    query.addBindValue(QVariant::fromValue<qint64>(t->bestCredit));
    // The run of paying races belongs to one game.
    if (t == &game) query.addBindValue(t->payoutRun);
    query.addBindValue(t->longestPayoutRun);
    query.addBindValue(QVariant::fromValue<qint64>(t->luckStakes));
    query.addBindValue(t->expected);
    query.addBindValue(QVariant::fromValue<qint64>(t->luckPaid));
    query.addBindValue(t->variance);
  }
}

QSqlError AddBetTotals(const QSqlDatabase& db, const RaceRecord& race) {
  QSqlQuery allBets(db);
  allBets.prepare(QStringLiteral(
      "INSERT INTO bet_totals VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT (win, printed_odds) DO UPDATE"
      " SET stakes = stakes + 1, hits = hits + excluded.hits,"
      " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  QSqlQuery gameBets(db);
  gameBets.prepare(
      QStringLiteral("INSERT INTO game_bet_totals VALUES (?, ?, ?, 1, ?, ?, ?)"
                     " ON CONFLICT (game_id, win, printed_odds) DO UPDATE"
                     " SET stakes = stakes + 1, hits = hits + excluded.hits,"
                     " staked = staked + excluded.staked, paid = paid + excluded.paid"));
  for (const StakeRecord& s : race.stakes) {
    const bool win = KindOfBetSlot(s.betSlot) == BetKind::Win;
    const int printed = PrintedOdds(race.odds, s.betSlot);
    gameBets.addBindValue(QString::fromStdString(race.gameId));
    for (QSqlQuery* bets : {&allBets, &gameBets}) {
      bets->addBindValue(win ? 1 : 0);
      bets->addBindValue(printed);
      bets->addBindValue(s.paid > 0 ? 1 : 0);
      bets->addBindValue(s.stake);
      bets->addBindValue(QVariant::fromValue<qint64>(s.paid));
      if (!bets->exec()) return bets->lastError();
    }
  }
  return {};
}

}  // namespace galop
