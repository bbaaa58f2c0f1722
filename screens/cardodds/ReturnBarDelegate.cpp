// SPDX-License-Identifier: MIT
#include "ReturnBarDelegate.h"

#include <QPainter>
#include <algorithm>

#include "CardOddsModel.h"
#include "NumberWords.h"

namespace galop {

namespace {

// The bar's full width stands for this return per 10; longer bars are cut.
constexpr double kFullScale = 20.0;
constexpr int kTextGap = 6;

// Room kept at the right for the figure: as wide as the widest usual one, in
// bold, so every row's bar has the same scale; a wider figure takes more.
int FigureWidth(const QFont& font, const QString& figure) {
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return std::max(metrics.horizontalAdvance(DecimalText(88.88, 2)),
                  metrics.horizontalAdvance(figure));
}

}  // namespace

void ReturnBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const double ret = index.data(CardOddsModel::kReturnRole).toDouble();
  if (ret < 0.0) {  // computing, or hidden: the text says which
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString figure = cell.text;
  cell.text.clear();
  option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

  // The figure at the right, the bar beside it: they never cross.
  const QRect area = option.rect.adjusted(3, 4, -3, -4);
  const int figureWidth = std::min(FigureWidth(cell.font, figure), area.width());
  const QRect barArea = area.adjusted(0, 0, -(figureWidth + kTextGap), 0);
  const int barWidth = std::max(0, barArea.width());
  const int ten = barArea.left() + static_cast<int>(barWidth * 10.0 / kFullScale);
  const int length = static_cast<int>(barWidth * std::min(ret, kFullScale) / kFullScale);
  painter->save();
  painter->fillRect(
      QRect(barArea.left(), barArea.top(), length, barArea.height()),
      CardOddsModel::IsValue(ret) ? QColor(0x3c, 0xa0, 0x3c) : QColor(0x9a, 0xa8, 0xc0));
  painter->setPen(QPen(option.palette.text().color(), 1, Qt::DashLine));
  painter->drawLine(ten, option.rect.top() + 1, ten, option.rect.bottom() - 1);
  painter->setFont(cell.font);
  painter->setPen(option.palette.text().color());
  painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, figure);
  painter->restore();
}

}  // namespace galop
