// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "TrueOdds.h"

namespace galop {

// The 28 bets of the card on the panel, one row each: the printed odds, what
// the bet pays, its true chance and its return per 10 staked. Until the
// card's figures arrive the last columns say "computing…"; a new card drops
// the old card's figures at once.
class CardOddsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kBet, kPrinted, kPays, kChance, kReturn, kValue, kColumns };
  // Numbers to sort by; the displayed text sorts badly ("9" after "10").
  static constexpr int kSortRole = Qt::UserRole;
  // The bet's return per 10, or a negative number while it is computing.
  static constexpr int kReturnRole = Qt::UserRole + 1;

  explicit CardOddsModel(QObject* parent = nullptr);

  void SetCard(const RaceCardOdds& card);
  // The figures of the card last set.
  void SetOdds(const TrueOdds& odds);
  bool Ready() const { return odds_.has_value(); }
  // With the true odds switched off the table has only the card's own
  // columns, so no view nor screen reader finds the others.
  void SetShowTrueOdds(bool show);
  // Tells the views that every text changed, after a change of language.
  void Retranslate();

  // A bet returns more than it costs.
  static bool IsValue(double returnPer10) { return returnPer10 > 10.0; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  static QString BetName(int oddsSlot);
  QVariant Text(int oddsSlot, int column) const;
  QVariant SortKey(int oddsSlot, int column) const;

  std::optional<RaceCardOdds> card_;
  std::optional<TrueOdds> odds_;
  bool showTrueOdds_ = true;
};

}  // namespace galop
