#include "HistoryStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "HistoryStore.h"
#include "LogCategories.h"
#include "Slots.h"

namespace galop {

namespace {

// The stakes taken: every stake kept, or one game's. Only these fixed
// fragments are put together; every value is bound.
QString StakesOf(bool oneGame) {
  return oneGame ? QStringLiteral(
                       " FROM stakes s JOIN races r ON r.id = s.race_id"
                       " WHERE r.game_id = ?")
                 : QStringLiteral(" FROM stakes s WHERE 1");
}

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

HistoryFigures Read(const HistoryStore& store, const std::string* gameId) {
  HistoryFigures f;
  if (!store.IsEnabled()) return f;
  const bool oneGame = gameId != nullptr;
  const QVariantList game =
      oneGame ? QVariantList{QString::fromStdString(*gameId)} : QVariantList{};
  // One snapshot for every figure, so a race another game adds meanwhile
  // counts in all of them or in none.
  QSqlQuery(store.Database()).exec(QStringLiteral("BEGIN"));

  QSqlQuery q =
      Run(store,
          QStringLiteral("SELECT COUNT(*), COALESCE(MAX(MAX(credit_before, credit_after)),"
                         " 0) FROM races") +
              (oneGame ? QStringLiteral(" WHERE game_id = ?") : QString()),
          game);
  if (q.next()) {
    f.races = q.value(0).toInt();
    f.bestCredit = q.value(1).toLongLong();
  }

  // Runs of paying races within each game: in a run, a race's number among
  // its game's races and among its game's paying races rise together.
  q = Run(store,
          QStringLiteral("SELECT COALESCE(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM ("
                         " SELECT game_id, payout > 0 AS paid,"
                         " ROW_NUMBER() OVER (PARTITION BY game_id ORDER BY id) -"
                         " ROW_NUMBER() OVER (PARTITION BY game_id, payout > 0 ORDER BY id) AS run"
                         " FROM races") +
              (oneGame ? QStringLiteral(" WHERE game_id = ?") : QString()) +
              QStringLiteral(") WHERE paid GROUP BY game_id, run)"),
          game);
  if (q.next()) f.longestPayoutRun = q.value(0).toInt();

  // Each kind of bet and each printed odds; a win label shows one more than
  // the bet pays.
  q = Run(store,
          QStringLiteral("SELECT s.bet_slot < 7, s.odds + (s.bet_slot < 7), COUNT(*),"
                         " SUM(s.paid > 0), SUM(s.stake), SUM(s.paid)") +
              StakesOf(oneGame) + QStringLiteral(" GROUP BY 1, 2"),
          game);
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

  // Luck: within one kind of bet in one race at most one stake can pay (one
  // winner, one first-and-second pair), so the variance of that kind's
  // payment is E[X^2] - E[X]^2, with E[X^2] the sum of (stake x odds)^2 x hit
  // rate. The races, and the win and pair payments within a race, are taken
  // as independent; the last are not quite.
  q = Run(store,
          QStringLiteral("SELECT COALESCE(SUM(n), 0), COALESCE(SUM(mean), 0), COALESCE(SUM(p), 0),"
                         " COALESCE(SUM(MAX(0.0, square - mean * mean)), 0) FROM ("
                         " SELECT COUNT(*) AS n, SUM(s.stake * s.return_per_10 / 10.0) AS mean,"
                         " SUM(s.paid) AS p,"
                         " SUM(s.stake * s.odds * s.stake * s.odds * s.hit_rate) AS square") +
              StakesOf(oneGame) +
              QStringLiteral(" AND s.true_odds_ready GROUP BY s.race_id, s.bet_slot < 7)"),
          game);
  if (q.next()) {
    f.luck.stakes = q.value(0).toInt();
    f.luck.expected = q.value(1).toDouble();
    f.luck.paid = q.value(2).toLongLong();
    f.luck.band95 = 1.96 * std::sqrt(q.value(3).toDouble());
  }
  q.finish();
  QSqlQuery(store.Database()).exec(QStringLiteral("COMMIT"));
  return f;
}

std::string Whole(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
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

std::string LuckSentence(const LuckFigures& luck) {
  if (luck.stakes == 0) return "No stakes with true odds yet: nothing to compare.";
  const std::string figures = "paid " + std::to_string(luck.paid) + " against " +
                              Whole(luck.expected) + " expected, a difference of " +
                              (luck.Difference() >= 0 ? "+" : "") + Whole(luck.Difference()) +
                              " (95 % band ±" + Whole(luck.band95) + ")";
  switch (luck.Verdict()) {
    case Luck::Lucky:
      return "Lucky: " + figures + ". More than chance alone would usually give.";
    case Luck::Unlucky:
      return "Unlucky: " + figures + ". Less than chance alone would usually give.";
    case Luck::AsExpected:
      break;
  }
  return "About as expected: " + figures + ". Within what chance alone gives.";
}

std::vector<RunningPoint> ReadCreditCurve(const HistoryStore& store, const std::string& gameId,
                                          int maxPoints) {
  std::vector<RunningPoint> points;
  if (!store.IsEnabled()) return points;
  // Every step-th race of the game, and its first and last.
  QSqlQuery q = Run(store,
                    QStringLiteral("SELECT n, credit_before, credit_after FROM ("
                                   " SELECT ROW_NUMBER() OVER (ORDER BY id) AS n,"
                                   " COUNT(*) OVER () AS total, credit_before, credit_after"
                                   " FROM races WHERE game_id = ?)"
                                   " WHERE n = 1 OR n = total OR n % MAX(1, total / ?) = 0"
                                   " ORDER BY n"),
                    {QString::fromStdString(gameId), std::max(1, maxPoints - 1)});
  while (q.next()) {
    RunningPoint p;
    p.race = q.value(0).toInt();
    if (p.race == 1) points.push_back({0, q.value(1).toLongLong(), 0, 0.0});
    p.credit = q.value(2).toLongLong();
    points.push_back(p);
  }
  return points;
}

std::vector<RunningPoint> ReadReturnCurve(const HistoryStore& store, int maxPoints) {
  std::vector<RunningPoint> points;
  if (!store.IsEnabled()) return points;
  // The races in buckets of equal size, each summed by the database; the
  // running totals add the buckets up.
  QSqlQuery q =
      Run(store,
          QStringLiteral(
              "WITH numbered AS (SELECT id, ROW_NUMBER() OVER (ORDER BY id) AS n,"
              " COUNT(*) OVER () AS total FROM races),"
              " raced AS (SELECT race_id, SUM(paid) AS paid, SUM(stake * return_per_10 / 10.0)"
              " AS expected FROM stakes WHERE true_odds_ready GROUP BY race_id)"
              " SELECT MAX(n), COALESCE(SUM(raced.paid), 0), COALESCE(SUM(raced.expected), 0)"
              " FROM numbered LEFT JOIN raced ON raced.race_id = numbered.id"
              " GROUP BY (n - 1) / MAX(1, (total + ? - 1) / ?) ORDER BY 1"),
          {std::max(1, maxPoints), std::max(1, maxPoints)});
  RunningPoint p;
  while (q.next()) {
    p.race = q.value(0).toInt();
    p.paid += q.value(1).toLongLong();
    p.expected += q.value(2).toDouble();
    points.push_back(p);
  }
  return points;
}

}  // namespace galop
