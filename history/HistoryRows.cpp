#include "HistoryRows.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <map>

#include "BetSlots.h"

namespace galop {

namespace {

// The most a stake can be: the panel's stakes are a few hundred at most,
// so a larger one was written by hand.
constexpr int kMostStake = 1'000'000;

template <std::size_t N>
bool SplitNumbers(const QString& text, std::array<int, N>& values) {
  const QStringList parts = text.split(u',');
  if (parts.size() != static_cast<qsizetype>(N)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    bool ok = false;
    values[i] = parts[static_cast<qsizetype>(i)].toInt(&ok);
    if (!ok) return false;
  }
  return true;
}

bool PlacesArePlaces(const std::array<int, kHorses>& places) {
  return std::all_of(places.begin(), places.end(), [](int p) { return p >= 0 && p < kHorses; });
}

}  // namespace

QString JoinNumbers(const int* values, std::size_t count) {
  QStringList parts;
  for (std::size_t i = 0; i < count; ++i) parts << QString::number(values[i]);
  return parts.join(u',');
}

ReadRaces ReadRaceRows(const QSqlDatabase& db, const QString& selection,
                       const QVariantList& values) {
  ReadRaces read;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral(
                "SELECT id, played_at, game_id, race_number, seed, ratings, odds, places, payout,"
                " credit_before, credit_after FROM races ") +
            selection);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    read.error = q.lastError();
    return read;
  }
  std::map<qint64, std::size_t> at;
  while (q.next()) {
    RaceRecord r;
    r.id = q.value(0).toLongLong();
    r.playedAtMs = q.value(1).toLongLong();
    r.gameId = q.value(2).toString().toStdString();
    r.raceNumber = q.value(3).toInt();
    r.seed = std::bit_cast<std::uint64_t>(q.value(4).toLongLong());
    r.payout = q.value(8).toLongLong();
    r.creditBefore = q.value(9).toLongLong();
    r.creditAfter = q.value(10).toLongLong();
    if (!SplitNumbers(q.value(5).toString(), r.ratings) ||
        !SplitNumbers(q.value(6).toString(), r.odds) ||
        !SplitNumbers(q.value(7).toString(), r.places) || !PlacesArePlaces(r.places)) {
      ++read.skipped;
      continue;
    }
    at[r.id] = read.races.size();
    read.races.push_back(std::move(r));
  }
  q.finish();
  if (read.races.empty()) return read;

  const auto [low, high] =
      std::minmax_element(read.races.begin(), read.races.end(),
                          [](const auto& a, const auto& b) { return a.id < b.id; });
  QSqlQuery s(db);
  s.setForwardOnly(true);
  s.prepare(QStringLiteral(
      "SELECT race_id, bet_slot, stake, true_odds_ready, hit_rate, return_per_10, paid"
      " FROM stakes WHERE race_id BETWEEN ? AND ? ORDER BY race_id, bet_slot"));
  s.addBindValue(QVariant::fromValue<qint64>(low->id));
  s.addBindValue(QVariant::fromValue<qint64>(high->id));
  if (!s.exec()) {
    read.error = s.lastError();
    read.races.clear();
    return read;
  }
  while (s.next()) {
    const auto race = at.find(s.value(0).toLongLong());
    if (race == at.end()) continue;
    StakeRecord st;
    const qint64 slot = s.value(1).toLongLong();
    const qint64 stake = s.value(2).toLongLong();
    if (slot < 0 || slot > kLastBetSlot || !IsBetSlot(static_cast<int>(slot)) || stake <= 0 ||
        stake > kMostStake) {
      ++read.skipped;
      continue;
    }
    st.betSlot = static_cast<int>(slot);
    st.stake = static_cast<int>(stake);
    st.trueOddsReady = s.value(3).toInt() != 0;
    st.hitRate = s.value(4).toDouble();
    st.returnPer10 = s.value(5).toDouble();
    st.paid = s.value(6).toLongLong();
    read.races[race->second].stakes.push_back(st);
  }
  return read;
}

}  // namespace galop
