// SPDX-License-Identifier: MIT
#include "RaceListModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <limits>

#include "HistoryStore.h"

namespace galop {

namespace {

constexpr int kPageRaces = 200;
constexpr int kColumns = 7;

QString HorseAt(const RaceRecord& race, int place) {
  for (int h = 0; h < kHorses; ++h)
    if (race.places[static_cast<std::size_t>(h)] == place) return QString::number(h + 1);
  return QStringLiteral("-");
}

}  // namespace

RaceListModel::RaceListModel(HistoryStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void RaceListModel::Reload() {
  beginResetModel();
  races_.clear();
  atEnd_ = false;
  endResetModel();
  // The first page at once, so a chosen row is there without a scroll.
  if (canFetchMore({})) fetchMore({});
}

const RaceRecord* RaceListModel::RaceAt(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return &races_[static_cast<std::size_t>(row)];
}

int RaceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(races_.size());
}

int RaceListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

bool RaceListModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !atEnd_;
}

void RaceListModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || atEnd_) return;
  const std::int64_t before =
      races_.empty() ? std::numeric_limits<std::int64_t>::max() : races_.back().id;
  std::vector<RaceRecord> page = store_.LoadPage(before, kPageRaces);
  atEnd_ = page.size() < static_cast<std::size_t>(kPageRaces);
  if (page.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
  for (RaceRecord& r : page) races_.push_back(std::move(r));
  endInsertRows();
}

QVariant RaceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumns)
    return {};
  // Translated with the statistics window that shows the list.
  static const char* const kNames[kColumns] = {
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "When"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "Race"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "Staked"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "Paid"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "1st"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "2nd"),
      QT_TRANSLATE_NOOP("galop::StatisticsWindow", "Credit")};
  return QCoreApplication::translate("galop::StatisticsWindow", kNames[section]);
}

QVariant RaceListModel::data(const QModelIndex& index, int role) const {
  const RaceRecord* r = RaceAt(index.row());
  if (!r) return {};
  // Every column but the date holds a number: they line up on the right.
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                            Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  switch (index.column()) {
    case 0:
      return QDateTime::fromMSecsSinceEpoch(r->playedAtMs)
          .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case 1:
      return r->raceNumber;
    case 2:
      return QVariant::fromValue<qint64>(r->Staked());
    case 3:
      return QVariant::fromValue<qint64>(r->payout);
    case 4:
      return HorseAt(*r, 0);
    case 5:
      return HorseAt(*r, 1);
    case 6:
      return QVariant::fromValue<qint64>(r->creditAfter);
    default:
      return {};
  }
}

}  // namespace galop
