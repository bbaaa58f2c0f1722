// SPDX-License-Identifier: MIT
#include "CardOddsModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "BetSlots.h"
#include "BetWorth.h"
#include "NumberWords.h"
#include "TrueOddsWords.h"

namespace galop {

namespace {

constexpr int kBets = kHorses + kPairCount;  // odds slots 0..27

}  // namespace

QString CardOddsModel::BetName(int oddsSlot) {
  if (KindOfOddsSlot(oddsSlot) == BetKind::Win)
    return tr("Win %1").arg(HorseOfWinOddsSlot(oddsSlot));
  const HorsePair& pair = HorsesOfPairOddsSlot(oddsSlot);
  return tr("Pair %1-%2").arg(pair.a).arg(pair.b);
}

CardOddsModel::CardOddsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CardOddsModel::SetCard(const RaceCardOdds& card) {
  beginResetModel();
  card_ = card;
  odds_.reset();
  endResetModel();
}

void CardOddsModel::SetOdds(const TrueOdds& odds) {
  if (!card_) return;
  odds_ = odds;
  emit dataChanged(index(0, 0), index(kBets - 1, columnCount() - 1));
}

void CardOddsModel::SetShowTrueOdds(bool show) {
  if (show == showTrueOdds_) return;
  if (show) {
    beginInsertColumns({}, kChance, kColumns - 1);
    showTrueOdds_ = true;
    endInsertColumns();
  } else {
    beginRemoveColumns({}, kChance, kColumns - 1);
    showTrueOdds_ = false;
    endRemoveColumns();
  }
}

void CardOddsModel::Retranslate() {
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (card_) emit dataChanged(index(0, 0), index(kBets - 1, columnCount() - 1));
}

int CardOddsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !card_ ? 0 : kBets;
}

int CardOddsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : showTrueOdds_ ? kColumns : kChance;
}

QVariant CardOddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  static const char* const kNames[kColumns] = {
      QT_TR_NOOP("Bet"),         QT_TR_NOOP("Odds"),          QT_TR_NOOP("Pays"),
      QT_TR_NOOP("True chance"), QT_TR_NOOP("Return per 10"), QT_TR_NOOP("Value")};
  static const char* const kTips[kColumns] = {
      QT_TR_NOOP("The bet"),
      QT_TR_NOOP("The odds printed on the panel"),
      QT_TR_NOOP("Credits paid per credit staked when the bet comes in"),
      QT_TR_NOOP("Share of races in which the bet comes in"),
      QT_TR_NOOP("Credits returned on average per 10 staked; above 10 the bet is worth more "
                 "than it costs"),
      QT_TR_NOOP("Bets worth more than they cost")};
  return tr(role == Qt::DisplayRole ? kNames[section] : kTips[section]);
}

QVariant CardOddsModel::Text(int oddsSlot, int column) const {
  const auto slot = static_cast<std::size_t>(oddsSlot);
  const float pays = card_->Odds[slot];
  switch (column) {
    case kBet:
      return BetName(oddsSlot);
    case kPrinted:
      return WholeText(PrintedOddsOfOddsSlot(oddsSlot, static_cast<int>(pays)));
    case kPays:
      return WholeText(static_cast<int>(pays));
    default:
      break;
  }
  if (!odds_) return TrueOddsWords::Computing();
  switch (column) {
    case kChance:
      // Two decimals, as the panel's tooltips give them.
      return PercentText(odds_->hitRate[slot], 2);
    case kReturn:
      return DecimalText(odds_->returnPer10[slot], 2);
    case kValue:
      return IsValue(odds_->returnPer10[slot]) ? tr("Worth it") : QString();
    default:
      return {};
  }
}

QVariant CardOddsModel::SortKey(int oddsSlot, int column) const {
  const auto slot = static_cast<std::size_t>(oddsSlot);
  switch (column) {
    case kBet:
      return oddsSlot;
    case kPrinted:
      return PrintedOddsOfOddsSlot(oddsSlot, static_cast<int>(card_->Odds[slot]));
    case kPays:
      return card_->Odds[slot];
    case kChance:
      return odds_ ? odds_->hitRate[slot] : -1.0;
    case kReturn:
    case kValue:
      return odds_ ? odds_->returnPer10[slot] : -1.0;
    default:
      return {};
  }
}

QVariant CardOddsModel::data(const QModelIndex& index, int role) const {
  if (!card_ || !index.isValid() || index.row() >= kBets) return {};
  const int oddsSlot = index.row();
  const bool value = odds_ && IsValue(odds_->returnPer10[static_cast<std::size_t>(oddsSlot)]);
  switch (role) {
    case Qt::DisplayRole:
      return Text(oddsSlot, index.column());
    case kSortRole:
      return SortKey(oddsSlot, index.column());
    case kReturnRole:
      return odds_ ? odds_->returnPer10[static_cast<std::size_t>(oddsSlot)] : -1.0;
    case Qt::AccessibleTextRole:
      // Each cell its own figure: a screen reader gives the column's heading.
      if (index.column() == kValue && odds_ && !value) return tr("Not worth it");
      return Text(oddsSlot, index.column());
    case Qt::AccessibleDescriptionRole:
      // The whole bet in words, once, on the bet's own cell.
      if (index.column() != kBet) return {};
      [[fallthrough]];
    case Qt::ToolTipRole:
      // The whole bet in words, whichever cell the pointer rests on.
      if (!odds_) return tr("%1: %2").arg(BetName(oddsSlot), TrueOddsWords::Computing());
      if (const auto worth = WorthOf(*odds_, oddsSlot)) {
        const QString tooltip = TrueOddsWords::Tooltip(*worth);
        return value ? tr("%1 — worth more than it costs").arg(tooltip) : tooltip;
      }
      return tr("%1: %2").arg(BetName(oddsSlot), TrueOddsWords::Unavailable());
    case Qt::FontRole:
      if (value) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::BackgroundRole:
      return value ? QBrush(QColor(0xd8, 0xf5, 0xd0)) : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == kBet ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

}  // namespace galop
