// SPDX-License-Identifier: MIT
#include "sql/HistoryRows.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

#include "BetSlots.h"

namespace galop {

namespace {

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

std::optional<std::int64_t> WholeIn(const QVariant& value) {
  if (value.typeId() != QMetaType::LongLong) return std::nullopt;
  const qint64 n = value.toLongLong();
  if (n < -kMostCount || n > kMostCount) return std::nullopt;
  return n;
}

std::optional<std::int64_t> CountIn(const QVariant& value) {
  const auto n = WholeIn(value);
  if (!n || *n < 0) return std::nullopt;
  return n;
}

std::optional<double> RealIn(const QVariant& value) {
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::LongLong)
    return std::nullopt;
  const double x = value.toDouble();
  if (!std::isfinite(x) || std::abs(x) > static_cast<double>(kMostCount)) return std::nullopt;
  return x;
}

QString JoinNumbers(const int* values, std::size_t count) {
  QStringList parts;
  for (std::size_t i = 0; i < count; ++i) parts << QString::number(values[i]);
  return parts.join(u',');
}

namespace {

// One row of the races table, or nothing when a figure in it is out of
// range or not what the game writes.
std::optional<RaceRecord> RaceInRow(const QSqlQuery& q) {
  const auto id = CountIn(q.value(0));
  const auto playedAt = WholeIn(q.value(1));
  const auto raceNumber = CountIn(q.value(3));
  const auto payout = WholeIn(q.value(8));
  const auto creditBefore = WholeIn(q.value(9));
  const auto creditAfter = WholeIn(q.value(10));
  if (!id || !playedAt || !raceNumber || *raceNumber > INT_MAX || !payout || !creditBefore ||
      !creditAfter || q.value(4).typeId() != QMetaType::LongLong)
    return std::nullopt;
  RaceRecord r;
  r.id = *id;
  r.playedAtMs = *playedAt;
  r.gameId = q.value(2).toString().toStdString();
  r.raceNumber = static_cast<int>(*raceNumber);
  r.seed = std::bit_cast<std::uint64_t>(q.value(4).toLongLong());
  r.payout = *payout;
  r.creditBefore = *creditBefore;
  r.creditAfter = *creditAfter;
  if (!SplitNumbers(q.value(5).toString(), r.ratings) ||
      !SplitNumbers(q.value(6).toString(), r.odds) ||
      !SplitNumbers(q.value(7).toString(), r.places) || !PlacesArePlaces(r.places))
    return std::nullopt;
  return r;
}

// One row of the stakes table, or nothing, as for a race.
std::optional<StakeRecord> StakeInRow(const QSqlQuery& s) {
  StakeRecord st;
  const auto slot = CountIn(s.value(1));
  const auto stake = CountIn(s.value(2));
  const auto paid = CountIn(s.value(6));
  st.trueOddsReady = s.value(3).toInt() != 0;
  const auto hitRate = st.trueOddsReady ? RealIn(s.value(4)) : 0.0;
  const auto returnPer10 = st.trueOddsReady ? RealIn(s.value(5)) : 0.0;
  if (!slot || *slot > kLastBetSlot || !IsBetSlot(static_cast<int>(*slot)) || !stake ||
      !IsStake(*stake) || !paid || !hitRate || !returnPer10)
    return std::nullopt;
  st.betSlot = static_cast<int>(*slot);
  st.stake = static_cast<int>(*stake);
  st.hitRate = *hitRate;
  st.returnPer10 = *returnPer10;
  st.paid = *paid;
  return st;
}

// The stakes of the races read, from one query over their range of ids.
void ReadStakesOf(const QSqlDatabase& db, ReadRaces& read) {
  std::map<qint64, std::size_t> at;
  for (std::size_t i = 0; i < read.races.size(); ++i) at[read.races[i].id] = i;
  QSqlQuery s(db);
  s.setForwardOnly(true);
  s.prepare(QStringLiteral(
      "SELECT race_id, bet_slot, stake, true_odds_ready, hit_rate, return_per_10, paid"
      " FROM stakes WHERE race_id BETWEEN ? AND ? ORDER BY race_id, bet_slot"));
  s.addBindValue(QVariant::fromValue<qint64>(at.begin()->first));
  s.addBindValue(QVariant::fromValue<qint64>(at.rbegin()->first));
  if (!s.exec()) {
    read.error = s.lastError();
    read.races.clear();
    return;
  }
  while (s.next()) {
    const auto race = at.find(s.value(0).toLongLong());
    if (race == at.end()) continue;
    if (const auto stake = StakeInRow(s))
      read.races[race->second].stakes.push_back(*stake);
    else
      ++read.skipped;
  }
}

}  // namespace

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
  while (q.next()) {
    if (auto race = RaceInRow(q))
      read.races.push_back(std::move(*race));
    else
      ++read.skipped;
  }
  q.finish();
  if (!read.races.empty()) ReadStakesOf(db, read);
  return read;
}

}  // namespace galop
