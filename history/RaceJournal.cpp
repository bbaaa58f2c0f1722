// SPDX-License-Identifier: MIT
#include "RaceJournal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "BetSlots.h"

namespace galop {

namespace {

// The journal's first field: a file of another shape is not taken.
constexpr char kFormat[] = "galop-waiting-races-1";
// How long a change to the journal waits for another game's: theirs take a
// moment, so a lock held longer is one left by a game that could not let
// go of it.
constexpr int kLockWaitMs = 2000;
// JSON numbers are doubles: whole numbers are exact up to 2^53.
constexpr double kMostExact = 9007199254740992.0;

template <std::size_t N>
QJsonArray ArrayOf(const std::array<int, N>& values) {
  QJsonArray array;
  for (int v : values) array.append(v);
  return array;
}

template <std::size_t N>
bool ReadArray(const QJsonValue& value, std::array<int, N>& out, int low, int high) {
  const QJsonArray array = value.toArray();
  if (array.size() != static_cast<qsizetype>(N)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const QJsonValue v = array[static_cast<qsizetype>(i)];
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt()) || v.toInt() < low ||
        v.toInt() > high)
      return false;
    out[i] = v.toInt();
  }
  return true;
}

std::optional<std::int64_t> Whole(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double x = value.toDouble();
  if (std::abs(x) > kMostExact || x != static_cast<double>(static_cast<std::int64_t>(x)))
    return std::nullopt;
  return static_cast<std::int64_t>(x);
}

QJsonObject ObjectOf(const RaceRecord& race) {
  QJsonArray stakes;
  for (const StakeRecord& s : race.stakes) {
    QJsonObject stake{{"slot", s.betSlot},
                      {"stake", s.stake},
                      {"seen", s.trueOddsReady},
                      {"paid", static_cast<double>(s.paid)}};
    if (s.trueOddsReady) {
      stake.insert("hitRate", s.hitRate);
      stake.insert("returnPer10", s.returnPer10);
    }
    stakes.append(stake);
  }
  return {{"game", QString::fromStdString(race.gameId)},
          {"race", race.raceNumber},
          {"playedAt", static_cast<double>(race.playedAtMs)},
          {"seed", QString::number(race.seed)},
          {"ratings", ArrayOf(race.ratings)},
          {"odds", ArrayOf(race.odds)},
          {"places", ArrayOf(race.places)},
          {"payout", static_cast<double>(race.payout)},
          {"creditBefore", static_cast<double>(race.creditBefore)},
          {"creditAfter", static_cast<double>(race.creditAfter)},
          {"stakes", stakes}};
}

std::optional<RaceRecord> RaceOf(const QJsonObject& o) {
  RaceRecord race;
  race.gameId = o.value("game").toString().toStdString();
  const auto number = Whole(o.value("race"));
  const auto playedAt = Whole(o.value("playedAt"));
  const auto payout = Whole(o.value("payout"));
  const auto before = Whole(o.value("creditBefore"));
  const auto after = Whole(o.value("creditAfter"));
  bool seedRead = false;
  race.seed = o.value("seed").toString().toULongLong(&seedRead);
  if (race.gameId.empty() || !number || *number < 1 || *number > INT_MAX || !playedAt || !payout ||
      !before || !after || !seedRead || !ReadArray(o.value("ratings"), race.ratings, 0, INT_MAX) ||
      !ReadArray(o.value("odds"), race.odds, 0, INT_MAX) ||
      !ReadArray(o.value("places"), race.places, 0, kHorses - 1))
    return std::nullopt;
  race.raceNumber = static_cast<int>(*number);
  race.playedAtMs = *playedAt;
  race.payout = *payout;
  race.creditBefore = *before;
  race.creditAfter = *after;
  for (const QJsonValue& v : o.value("stakes").toArray()) {
    const QJsonObject so = v.toObject();
    StakeRecord s;
    const auto slot = Whole(so.value("slot"));
    const auto stake = Whole(so.value("stake"));
    const auto paid = Whole(so.value("paid"));
    if (!slot || *slot < 0 || *slot > kLastBetSlot || !IsBetSlot(static_cast<int>(*slot)) ||
        !stake || !IsStake(*stake) || !paid || *paid < 0)
      return std::nullopt;
    s.betSlot = static_cast<int>(*slot);
    s.stake = static_cast<int>(*stake);
    s.paid = *paid;
    s.trueOddsReady = so.value("seen").toBool();
    s.hitRate = so.value("hitRate").toDouble();
    s.returnPer10 = so.value("returnPer10").toDouble();
    race.stakes.push_back(s);
  }
  return race;
}

}  // namespace

QString RaceJournalPath(const QString& historyPath) {
  return historyPath + QStringLiteral(".waiting.json");
}

bool SaveRaceJournal(const QString& path, const std::vector<RaceRecord>& races, QString* error) {
  QJsonArray array;
  for (const RaceRecord& race : races) array.append(ObjectOf(race));
  const QJsonObject journal{{"format", QLatin1String(kFormat)}, {"races", array}};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(journal).toJson()) < 0 ||
      !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool AddToRaceJournal(const QString& path, std::vector<RaceRecord> races, QString* error) {
  QLockFile lock(path + QStringLiteral(".lock"));
  // Not taken in time, the races are written all the same: they would be
  // lost otherwise.
  static_cast<void>(lock.tryLock(kLockWaitMs));
  for (const RaceRecord& kept : LoadRaceJournal(path).races)
    if (std::none_of(races.begin(), races.end(),
                     [&](const RaceRecord& r) { return SameRace(r, kept); }))
      races.push_back(kept);
  std::stable_sort(races.begin(), races.end(), [](const RaceRecord& a, const RaceRecord& b) {
    return a.playedAtMs < b.playedAtMs;
  });
  return SaveRaceJournal(path, races, error);
}

void ForgetAddedJournalRaces(const QString& path,
                             const std::function<bool(const RaceRecord&)>& added) {
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs)) return;
  RaceJournal journal = LoadRaceJournal(path);
  if (journal.unreadable) return;
  std::erase_if(journal.races, added);
  if (journal.races.empty())
    QFile::remove(path);
  else
    SaveRaceJournal(path, journal.races, nullptr);
}

RaceJournal LoadRaceJournal(const QString& path) {
  RaceJournal journal;
  QFile file(path);
  if (!file.exists()) return journal;
  if (!file.open(QIODevice::ReadOnly)) {
    journal.unreadable = true;
    return journal;
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  const QJsonObject root = document.object();
  if (root.value("format").toString() != QLatin1String(kFormat)) {
    journal.unreadable = true;
    return journal;
  }
  for (const QJsonValue& v : root.value("races").toArray()) {
    std::optional<RaceRecord> race = RaceOf(v.toObject());
    if (!race) {
      journal.races.clear();
      journal.unreadable = true;
      return journal;
    }
    journal.races.push_back(std::move(*race));
  }
  return journal;
}

bool SameRace(const RaceRecord& a, const RaceRecord& b) {
  return a.gameId == b.gameId && a.raceNumber == b.raceNumber;
}

}  // namespace galop
