#include "ReturnBarDelegate.h"

#include <QPainter>
#include <algorithm>

#include "CardOddsModel.h"

namespace galop {

namespace {

// The bar's full width stands for this return per 10; longer bars are cut.
constexpr double kFullScale = 20.0;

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
  cell.text.clear();
  option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

  const QRect area = option.rect.adjusted(3, 4, -3, -4);
  const int ten = area.left() + static_cast<int>(area.width() * 10.0 / kFullScale);
  const int length = static_cast<int>(area.width() * std::min(ret, kFullScale) / kFullScale);
  painter->save();
  painter->fillRect(
      QRect(area.left(), area.top(), length, area.height()),
      CardOddsModel::IsValue(ret) ? QColor(0x3c, 0xa0, 0x3c) : QColor(0x9a, 0xa8, 0xc0));
  painter->setPen(QPen(option.palette.text().color(), 1, Qt::DashLine));
  painter->drawLine(ten, option.rect.top() + 1, ten, option.rect.bottom() - 1);
  painter->setPen(option.palette.text().color());
  painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

}  // namespace galop
