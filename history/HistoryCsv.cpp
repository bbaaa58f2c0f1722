// SPDX-License-Identifier: MIT
#include "HistoryCsv.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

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
  if (betSlot < kHorses) return QStringLiteral("Win %1").arg(betSlot + 1);
  const HorsePair& p = kPairs[static_cast<std::size_t>(betSlot - PairBetSlot(0))];
  return QStringLiteral("Pair %1-%2").arg(p.a).arg(p.b);
}

int BetSlotNamed(const QString& kind, int a, int b) {
  if (kind == QStringLiteral("Win")) return a >= 1 && a <= kHorses ? WinBetSlot(a) : -1;
  for (int k = 0; k < kPairCount; ++k) {
    const HorsePair& p = kPairs[static_cast<std::size_t>(k)];
    if (p.a == a && p.b == b) return PairBetSlot(k);
  }
  return -1;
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

const QRegularExpression& StakePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("^(Win|Pair) (\\d)(?:-(\\d))? x(\\d+) odds (\\d+) paid (\\d+)"
                     "(?: \\(hit ([0-9.]+), return ([0-9.]+)\\))?$"));
  return pattern;
}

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

// An apostrophe in front keeps such a cell text.
QString Inert(const QString& text) {
  return StartsLikeFormula(text) ? u'\'' + text : text;
}

QString Uninert(const QString& text) {
  const bool ours = text.startsWith(u'\'') && StartsLikeFormula(QStringView(text).mid(1));
  return ours ? text.mid(1) : text;
}

}  // namespace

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

std::optional<std::vector<QStringList>> ParseCsv(const QString& text) {
  std::vector<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false;     // inside a quoted field
  bool wasQuoted = false;  // the field began with a quote
  bool any = false;        // the record has begun
  const auto endField = [&] {
    record << field;
    field.clear();
    wasQuoted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == u'"') {
        field += c;
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == u'"') {
      if (!field.isEmpty() || wasQuoted) return std::nullopt;  // a quote inside a plain field
      quoted = wasQuoted = any = true;
    } else if (c == u',') {
      endField();
      any = true;
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endField();
      records.push_back(record);
      record.clear();
      any = false;
    } else {
      if (wasQuoted) return std::nullopt;  // text after a closing quote
      field += c;
      any = true;
    }
  }
  if (quoted) return std::nullopt;
  if (any || !field.isEmpty()) {
    endField();
    records.push_back(record);
  }
  return records;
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
    text +=
        CsvRecord(
            {QString::number(race.id),
             QDateTime::fromMSecsSinceEpoch(race.playedAtMs, Qt::UTC).toString(Qt::ISODateWithMs),
             Inert(QString::fromStdString(race.gameId)), QString::number(race.raceNumber),
             QString::number(race.seed), QString::number(HorseAtPlace(race, 0)),
             QString::number(HorseAtPlace(race, 1)), Inert(bets.join(QStringLiteral("; "))),
             QString::number(race.Staked()), QString::number(race.payout),
             QString::number(race.creditBefore), QString::number(race.creditAfter),
             QString::number(luck.stakes),
             luck.stakes > 0 ? Fixed(luck.expected, kExpectedDecimals) : QString()}) +
        QStringLiteral("\r\n");
  }
  const QByteArray bytes = text.toUtf8();
  return file.write(bytes) == bytes.size() && file.commit();
}

std::optional<std::vector<RaceRecord>> ReadHistoryCsv(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto records = ParseCsv(QString::fromUtf8(file.readAll()));
  if (!records || records->empty() || records->front().join(u',') != HistoryCsvHeader())
    return std::nullopt;
  const qsizetype columns = records->front().size();
  std::vector<RaceRecord> races;
  for (std::size_t i = 1; i < records->size(); ++i) {
    const QStringList& f = (*records)[i];
    if (f.size() != columns) return std::nullopt;
    RaceRecord race;
    race.id = f[0].toLongLong();
    race.playedAtMs = QDateTime::fromString(f[1], Qt::ISODateWithMs).toMSecsSinceEpoch();
    race.gameId = Uninert(f[2]).toStdString();
    race.raceNumber = f[3].toInt();
    race.seed = f[4].toULongLong();
    race.places.fill(-1);
    if (const int first = f[5].toInt(); first >= 1 && first <= kHorses)
      race.places[static_cast<std::size_t>(first - 1)] = 0;
    if (const int second = f[6].toInt(); second >= 1 && second <= kHorses)
      race.places[static_cast<std::size_t>(second - 1)] = 1;
    const QString bets = Uninert(f[7]);
    for (const QString& item : bets.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch m = StakePattern().match(item);
      if (!m.hasMatch()) return std::nullopt;
      StakeRecord s;
      s.betSlot = BetSlotNamed(m.captured(1), m.captured(2).toInt(), m.captured(3).toInt());
      if (!IsBetSlot(s.betSlot)) return std::nullopt;
      s.stake = m.captured(4).toInt();
      // The printed odds carry the card's odds for this bet.
      const int printed = m.captured(5).toInt();
      race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(s.betSlot))] =
          s.betSlot < kHorses ? printed - 1 : printed;
      s.paid = m.captured(6).toLongLong();
      s.trueOddsReady = m.capturedLength(7) > 0;
      s.hitRate = m.captured(7).toDouble();
      s.returnPer10 = m.captured(8).toDouble();
      race.stakes.push_back(s);
    }
    race.payout = f[9].toLongLong();
    race.creditBefore = f[10].toLongLong();
    race.creditAfter = f[11].toLongLong();
    races.push_back(std::move(race));
  }
  return races;
}

}  // namespace galop
