#include "HistoryStats.h"

#include <algorithm>
#include <cmath>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "HistoryStore.h"
#include "LogCategories.h"
#include "Slots.h"

namespace galop {

namespace {

QSqlQuery Run(const HistoryStore& store, const QString& sql, const QVariantList& values) {
  QSqlQuery q(store.Database());
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec())
    qCWarning(lcHistory).noquote()
        << "The race history's figures could not be read:" << q.lastError().text();
  return q;
}

// The figures are kept up to date as each race is written: the last race's
// running totals and the stakes' totals by kind and printed odds.
HistoryFigures Read(const HistoryStore& store, const std::string* gameId) {
  HistoryFigures f;
  if (!store.IsEnabled()) return f;
  // One snapshot for every figure, so a race another game adds meanwhile
  // counts in all of them or in none.
  QSqlQuery(store.Database()).exec(QStringLiteral("BEGIN"));

  const RunningTotals totals = gameId ? store.Totals(*gameId) : store.Totals();
  f.races = totals.races;
  f.bestCredit = totals.bestCredit;
  f.longestPayoutRun = totals.longestPayoutRun;
  f.luck.stakes = totals.luckStakes;
  f.luck.expected = totals.expected;
  f.luck.paid = totals.luckPaid;
  f.luck.band95 = 1.96 * std::sqrt(totals.variance);

  QSqlQuery q = gameId ? Run(store,
                             QStringLiteral("SELECT win, printed_odds, stakes, hits, staked, paid"
                                            " FROM game_bet_totals WHERE game_id = ?"),
                             {QString::fromStdString(*gameId)})
                       : Run(store,
                             QStringLiteral("SELECT win, printed_odds, stakes, hits, staked, paid"
                                            " FROM bet_totals"),
                             {});
  while (q.next()) {
    BetGroup group;
    group.stakes = q.value(2).toInt();
    group.hits = q.value(3).toInt();
    group.staked = q.value(4).toLongLong();
    group.paid = q.value(5).toLongLong();
    for (BetGroup* into :
         {q.value(0).toBool() ? &f.win : &f.pair, &f.byPrintedOdds[q.value(1).toInt()]}) {
      into->stakes += group.stakes;
      into->hits += group.hits;
      into->staked += group.staked;
      into->paid += group.paid;
    }
    f.staked += group.staked;
    f.paid += group.paid;
  }
  q.finish();
  QSqlQuery(store.Database()).exec(QStringLiteral("COMMIT"));
  return f;
}

}  // namespace

Luck LuckFigures::Verdict() const {
  if (Difference() > band95) return Luck::Lucky;
  if (Difference() < -band95) return Luck::Unlucky;
  return Luck::AsExpected;
}

int PrintedOdds(const RaceRecord& race, int betSlot) {
  if (!IsBetSlot(betSlot)) return 0;
  const int odds = race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(betSlot))];
  return betSlot < kHorses ? odds + 1 : odds;
}

HistoryFigures ReadFigures(const HistoryStore& store) {
  return Read(store, nullptr);
}

HistoryFigures ReadFigures(const HistoryStore& store, const std::string& gameId) {
  return Read(store, &gameId);
}

std::vector<RunningPoint> ReadCreditCurve(const HistoryStore& store, const std::string& gameId,
                                          int maxPoints) {
  std::vector<RunningPoint> points;
  if (!store.IsEnabled()) return points;
  QSqlQuery(store.Database()).exec(QStringLiteral("BEGIN"));
  // Every step-th race of the game, and its first and last, each found by
  // its number in the game.
  const int total = store.Totals(gameId).races;
  const int step = std::max(1, total / std::max(1, maxPoints - 1));
  QSqlQuery q =
      Run(store,
          QStringLiteral("WITH RECURSIVE steps(n) AS (SELECT ? UNION ALL"
                         " SELECT n + ? FROM steps WHERE n + ? <= ?),"
                         " wanted(n) AS (SELECT 1 UNION SELECT ? UNION SELECT n FROM steps)"
                         " SELECT r.game_n, r.credit_before, r.credit_after FROM wanted"
                         " JOIN races r ON r.game_id = ? AND r.game_n = wanted.n"
                         " ORDER BY r.game_n"),
          {step, step, step, total, total, QString::fromStdString(gameId)});
  while (q.next()) {
    RunningPoint p;
    p.race = q.value(0).toInt();
    if (p.race == 1) points.push_back({0, q.value(1).toLongLong(), 0, 0.0});
    p.credit = q.value(2).toLongLong();
    points.push_back(p);
  }
  q.finish();
  QSqlQuery(store.Database()).exec(QStringLiteral("COMMIT"));
  return points;
}

std::vector<RunningPoint> ReadReturnCurve(const HistoryStore& store, int maxPoints) {
  std::vector<RunningPoint> points;
  if (!store.IsEnabled()) return points;
  QSqlQuery(store.Database()).exec(QStringLiteral("BEGIN"));
  // The races in buckets of equal size, each shown by its last race, whose
  // running totals are the bucket's point.
  const int total = store.Totals().races;
  const int buckets = std::max(1, maxPoints);
  const int size = std::max(1, (total + buckets - 1) / buckets);
  QSqlQuery q = Run(store,
                    QStringLiteral("WITH RECURSIVE ends(n) AS (SELECT ? UNION ALL"
                                   " SELECT n + ? FROM ends WHERE n + ? < ?),"
                                   " wanted(n) AS (SELECT n FROM ends UNION SELECT ?)"
                                   " SELECT r.all_n, r.all_luck_paid, r.all_expected FROM wanted"
                                   " JOIN races r ON r.all_n = wanted.n ORDER BY r.all_n"),
                    {size, size, size, total, total});
  while (q.next()) {
    RunningPoint p;
    p.race = q.value(0).toInt();
    p.paid = q.value(1).toLongLong();
    p.expected = q.value(2).toDouble();
    points.push_back(p);
  }
  q.finish();
  QSqlQuery(store.Database()).exec(QStringLiteral("COMMIT"));
  return points;
}

}  // namespace galop
