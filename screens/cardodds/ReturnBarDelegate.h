// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

namespace galop {

// Draws a bet's return per 10 as a bar with its number, a mark at 10 where a
// bet starts to be worth more than it costs, and the bar in green beyond it.
class ReturnBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace galop
