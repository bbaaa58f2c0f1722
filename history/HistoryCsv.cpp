// SPDX-License-Identifier: MIT
#include "HistoryCsv.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTimeZone>

#include "BetSlots.h"
#include "HistoryStats.h"
#include "RunningTotals.h"

namespace galop {

namespace {

// Decimals of each figure: enough to read it, none of a double's noise.
constexpr int kHitRateDecimals = 4;
constexpr int kReturnDecimals = 2;
constexpr int kExpectedDecimals = 2;

// A bet's name, or nothing for a slot that has no bet.
QString BetName(int betSlot) {
  if (!IsBetSlot(betSlot)) return {};
  if (KindOfBetSlot(betSlot) == BetKind::Win)
    return QStringLiteral("Win %1").arg(HorseOfWinBetSlot(betSlot));
  const HorsePair& p = HorsesOfPairBetSlot(betSlot);
  return QStringLiteral("Pair %1-%2").arg(p.a).arg(p.b);
}

QString Fixed(double value, int decimals) {
  return QString::number(value, 'f', decimals);
}

int HorseAtPlace(const RaceRecord& race, int place) {
  for (int h = 0; h < kHorses; ++h)
    if (race.places[static_cast<std::size_t>(h)] == place) return h + 1;
  return 0;
}

// "Win 3 x10 odds 4 paid 40 (hit 0.3142, return 21.70)": the stake, the
// number on its odds label, its payment and the true odds seen when it was
// placed, if any.
QString StakeText(const RaceRecord& race, const StakeRecord& s) {
  QString text = QStringLiteral("%1 x%2 odds %3 paid %4")
                     .arg(BetName(s.betSlot))
                     .arg(s.stake)
                     .arg(PrintedOdds(race.odds, s.betSlot))
                     .arg(s.paid);
  if (s.trueOddsReady)
    text += QStringLiteral(" (hit %1, return %2)")
                .arg(Fixed(s.hitRate, kHitRateDecimals), Fixed(s.returnPer10, kReturnDecimals));
  return text;
}

// An apostrophe in front keeps such a cell text.
QString Inert(const QString& text) {
  return StartsLikeFormula(text) ? u'\'' + text : text;
}

}  // namespace

// A spreadsheet runs a cell that starts like a formula, in either width, and
// some skip blanks and line breaks before they look; a tab, a line break or
// another control character leading a cell is suspect in itself. Apostrophes
// in front are looked past, so that a cell that already starts with one gets
// its own and reading it back takes off only that.
bool StartsLikeFormula(QStringView text) {
  static const QString signs = QStringLiteral("=+-@\uFF1D\uFF0B\uFF0D\uFF20");
  const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
  qsizetype i = 0;
  while (i < text.size() && text[i] == u'\'') ++i;
  if (i < text.size() && text[i].category() == QChar::Other_Control) return true;
  while (i < text.size() && blank(text[i])) ++i;
  return i < text.size() && signs.contains(text[i]);
}

QString HistoryCsvHeader() {
  return QStringLiteral(
      "race_id,played_at,game_id,race_number,seed,first,second,bets,staked,paid,"
      "credit_before,credit_after,stakes_with_true_odds,expected_paid");
}

QString CsvRecord(const QStringList& fields) {
  QStringList quoted;
  for (const QString& f : fields) {
    if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r'))
      quoted << u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"';
    else
      quoted << f;
  }
  return quoted.join(u',');
}

bool ExportHistoryCsv(const QString& path, const std::vector<RaceRecord>& races) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // RFC 4180 ends every record with CRLF.
  QString text = HistoryCsvHeader() + QStringLiteral("\r\n");
  for (const RaceRecord& race : races) {
    QStringList bets;
    for (const StakeRecord& s : race.stakes)
      if (IsBetSlot(s.betSlot)) bets << StakeText(race, s);
    const RaceLuck luck = LuckOf(race);
    text += CsvRecord({QString::number(race.id),
                       QDateTime::fromMSecsSinceEpoch(race.playedAtMs, QTimeZone::utc())
                           .toString(Qt::ISODateWithMs),
                       Inert(QString::fromStdString(race.gameId)), QString::number(race.raceNumber),
                       QString::number(race.seed), QString::number(HorseAtPlace(race, 0)),
                       QString::number(HorseAtPlace(race, 1)),
                       Inert(bets.join(QStringLiteral("; "))), QString::number(race.Staked()),
                       QString::number(race.payout), QString::number(race.creditBefore),
                       QString::number(race.creditAfter), QString::number(luck.stakes),
                       luck.stakes > 0 ? Fixed(luck.expected, kExpectedDecimals) : QString()}) +
            QStringLiteral("\r\n");
  }
  const QByteArray bytes = text.toUtf8();
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace galop
