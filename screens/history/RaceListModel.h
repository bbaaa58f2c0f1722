// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "RaceRecord.h"

namespace galop {

class HistoryStore;

// The races kept, newest first, for the statistics window's list. A long
// history is read a page at a time as the list is scrolled, so opening it
// costs one page whatever the history's length.
class RaceListModel : public QAbstractTableModel {
 public:
  RaceListModel(HistoryStore& store, QObject* parent);

  // Forgets the pages read and starts again from the newest race.
  void Reload();
  const RaceRecord* RaceAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  HistoryStore& store_;
  std::vector<RaceRecord> races_;
  bool atEnd_ = false;
};

}  // namespace galop
