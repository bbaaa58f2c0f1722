// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "RaceRecord.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace galop {

class HistoryStore;
class RaceListModel;

// Game > Statistics: the figures of this game and of all games, how the
// stakes did against their true odds, the credit and the return over the
// races as charts, the history of races with a replay of any of them, and
// the history's export and clearing.
class StatisticsWindow : public QWidget {
  Q_OBJECT

 public:
  // Asked before the history is cleared; true to go ahead. The game shows a
  // message box; tests answer directly.
  using Confirm = std::function<bool(const QString& question)>;
  // Asked for the CSV file's name; empty to cancel.
  using ChooseFile = std::function<QString()>;
  using Replay = std::function<void(const RaceRecord& race)>;

  StatisticsWindow(HistoryStore& store, QWidget* parent = nullptr);
  ~StatisticsWindow() override;

  // The game now running; its races are "this game".
  void SetGame(const std::string& gameId);
  void SetConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
  void SetChooseFile(ChooseFile choose) { chooseFile_ = std::move(choose); }
  // Shows the Replay button; without a handler there is none.
  void SetReplay(Replay replay);

  // Reads the history again and redraws everything.
  void Refresh();

  // Races kept, all games, as last read.
  int RaceCount() const { return races_; }

  // Where the export is offered first: the documents folder.
  static QString DefaultExportPath();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  void LayOutControls();
  void Retranslate();
  void ShowFigures();
  void ShowCharts();
  void ClearHistory();
  void ExportCsv();
  void ReplayChosen();
  void EnableButtons();

  HistoryStore& store_;
  std::string gameId_;
  int races_ = 0;
  Confirm confirm_;
  ChooseFile chooseFile_;
  Replay replay_;

  QTableWidget* figures_ = nullptr;
  QTableWidget* byOdds_ = nullptr;
  QLabel* luck_ = nullptr;
  QChartView* creditChart_ = nullptr;
  QChartView* returnChart_ = nullptr;
  QTableView* list_ = nullptr;
  RaceListModel* listModel_ = nullptr;
  QPushButton* replayButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace galop
