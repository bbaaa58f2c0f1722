#include "HistoryCsv.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include "BetSlots.h"
#include "HistoryStats.h"

namespace galop {

namespace {

QString BetName(int betSlot) {
  if (betSlot < kHorses) return QStringLiteral("Win %1").arg(betSlot + 1);
  const HorsePair& p = kPairs[static_cast<std::size_t>(betSlot - PairBetSlot(0))];
  return QStringLiteral("Pair %1-%2").arg(p.a).arg(p.b);
}

// Enough digits that the number reads back exactly.
QString Exact(double value) {
  return QString::number(value, 'g', 17);
}

int HorseAtPlace(const RaceRecord& race, int place) {
  for (int h = 0; h < kHorses; ++h)
    if (race.places[static_cast<std::size_t>(h)] == place) return h + 1;
  return 0;
}

}  // namespace

QString HistoryCsvHeader() {
  return QStringLiteral(
      "race_id,played_at,game_id,race_number,seed,bet,bet_slot,printed_odds,stake,"
      "true_odds_ready,hit_rate,return_per_10,paid,first,second,credit_before,credit_after");
}

bool ExportHistoryCsv(const QString& path, const std::vector<RaceRecord>& races) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << HistoryCsvHeader() << '\n';
  for (const RaceRecord& race : races) {
    const QString when =
        QDateTime::fromMSecsSinceEpoch(race.playedAtMs, Qt::UTC).toString(Qt::ISODateWithMs);
    for (const StakeRecord& s : race.stakes) {
      const QStringList fields = {QString::number(race.id),
                                  when,
                                  QString::fromStdString(race.gameId),
                                  QString::number(race.raceNumber),
                                  QString::number(race.seed),
                                  BetName(s.betSlot),
                                  QString::number(s.betSlot),
                                  QString::number(PrintedOdds(race.odds, s.betSlot)),
                                  QString::number(s.stake),
                                  s.trueOddsReady ? QStringLiteral("yes") : QStringLiteral("no"),
                                  s.trueOddsReady ? Exact(s.hitRate) : QString(),
                                  s.trueOddsReady ? Exact(s.returnPer10) : QString(),
                                  QString::number(s.paid),
                                  QString::number(HorseAtPlace(race, 0)),
                                  QString::number(HorseAtPlace(race, 1)),
                                  QString::number(race.creditBefore),
                                  QString::number(race.creditAfter)};
      out << fields.join(u',') << '\n';
    }
  }
  out.flush();
  return out.status() == QTextStream::Ok && file.commit();
}

std::optional<std::vector<RaceRecord>> ReadHistoryCsv(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QTextStream in(&file);
  if (in.readLine() != HistoryCsvHeader()) return std::nullopt;
  std::vector<RaceRecord> races;
  const auto columns = HistoryCsvHeader().count(u',') + 1;
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(u',');
    if (f.size() != columns) return std::nullopt;
    const qint64 id = f[0].toLongLong();
    if (races.empty() || races.back().id != id) {
      RaceRecord race;
      race.id = id;
      race.playedAtMs = QDateTime::fromString(f[1], Qt::ISODateWithMs).toMSecsSinceEpoch();
      race.gameId = f[2].toStdString();
      race.raceNumber = f[3].toInt();
      race.seed = f[4].toULongLong();
      race.places.fill(-1);
      if (const int first = f[13].toInt(); first >= 1 && first <= kHorses)
        race.places[static_cast<std::size_t>(first - 1)] = 0;
      if (const int second = f[14].toInt(); second >= 1 && second <= kHorses)
        race.places[static_cast<std::size_t>(second - 1)] = 1;
      race.creditBefore = f[15].toLongLong();
      race.creditAfter = f[16].toLongLong();
      races.push_back(std::move(race));
    }
    RaceRecord& race = races.back();
    StakeRecord s;
    s.betSlot = f[6].toInt();
    if (!IsBetSlot(s.betSlot)) return std::nullopt;
    // The printed odds carry the card's odds for this bet.
    const int printed = f[7].toInt();
    race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(s.betSlot))] =
        s.betSlot < kHorses ? printed - 1 : printed;
    s.stake = f[8].toInt();
    s.trueOddsReady = f[9] == QStringLiteral("yes");
    s.hitRate = f[10].toDouble();
    s.returnPer10 = f[11].toDouble();
    s.paid = f[12].toLongLong();
    race.payout += s.paid;
    race.stakes.push_back(s);
  }
  return races;
}

}  // namespace galop
