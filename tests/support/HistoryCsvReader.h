// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "BetSlots.h"
#include "HistoryCsv.h"
#include "RaceRecord.h"

namespace galop::test {

// The records of a whole CSV text, as RFC 4180 writes them: quoted fields
// may hold commas, quotes and line breaks. Nothing for a text that breaks
// its rules.
inline std::optional<std::vector<QStringList>> ParseCsv(const QString& text) {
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

// A cell as it was before the export kept it from reading as a formula.
inline QString CellText(const QString& cell) {
  const bool guarded = cell.startsWith(u'\'') && StartsLikeFormula(QStringView(cell).mid(1));
  return guarded ? cell.mid(1) : cell;
}

// The bet slot of "Win 3" or "Pair 2-5"; -1 for no bet.
inline int BetSlotNamed(const QString& kind, int a, int b) {
  if (kind == QStringLiteral("Win")) return a >= 1 && a <= kHorses ? WinBetSlot(a) : -1;
  const int pair = a < b ? PairOf(a, b) : -1;
  return pair < 0 ? -1 : PairBetSlot(pair);
}

// Reads an exported history back into races with their stakes (places other
// than the first two are not in the file, the true odds only to their
// decimals). Nothing when the file is not one of ours.
inline std::optional<std::vector<RaceRecord>> ReadHistoryCsv(const QString& path) {
  static const QRegularExpression stakePattern(
      QStringLiteral("^(Win|Pair) (\\d)(?:-(\\d))? x(\\d+) odds (\\d+) paid (\\d+)"
                     "(?: \\(hit ([0-9.]+), return ([0-9.]+)\\))?$"));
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
    race.gameId = CellText(f[2]).toStdString();
    race.raceNumber = f[3].toInt();
    race.seed = f[4].toULongLong();
    race.places.fill(-1);
    if (const int first = f[5].toInt(); first >= 1 && first <= kHorses)
      race.places[static_cast<std::size_t>(first - 1)] = 0;
    if (const int second = f[6].toInt(); second >= 1 && second <= kHorses)
      race.places[static_cast<std::size_t>(second - 1)] = 1;
    for (const QString& item : CellText(f[7]).split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch m = stakePattern.match(item);
      if (!m.hasMatch()) return std::nullopt;
      StakeRecord s;
      s.betSlot = BetSlotNamed(m.captured(1), m.captured(2).toInt(), m.captured(3).toInt());
      if (!IsBetSlot(s.betSlot)) return std::nullopt;
      s.stake = m.captured(4).toInt();
      // The printed odds carry the card's odds for this bet.
      race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(s.betSlot))] =
          PaidPerCredit(s.betSlot, m.captured(5).toInt());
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

}  // namespace galop::test
