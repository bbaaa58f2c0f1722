// SPDX-License-Identifier: MIT
#include "StatisticsWindow.h"

#include <algorithm>
#include <limits>

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "BetSlots.h"
#include "ChartWords.h"
#include "HistoryCsv.h"
#include "HistoryStats.h"
#include "HistoryStore.h"
#include "LuckWords.h"
#include "NumberWords.h"
#include "RaceListModel.h"
#include "SecondaryWindow.h"

namespace galop {

namespace {

// More points than a chart is wide only slow it down: long series are
// thinned to about this many, keeping the first and the last.
constexpr int kMaxChartPoints = 1000;

// Stands for a figure with nothing behind it yet.
const QString kNoFigure = QStringLiteral("—");

QString Percent(double share) {
  return PercentText(share);
}
QString OneDecimal(double v) {
  return DecimalText(v);
}
// A kind of bet never played has no hit rate and no return.
// A figure's cell, aligned right so that its digits line up down the column.
QTableWidgetItem* FigureCell(const QString& text) {
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return cell;
}

QString HitRateOf(const BetGroup& group) {
  return group.stakes > 0 ? Percent(group.HitRate()) : kNoFigure;
}
QString ReturnOf(const BetGroup& group) {
  return group.staked > 0 ? OneDecimal(group.ReturnPer10()) : kNoFigure;
}

// The step between ticks for about five ticks over `span`: 1, 2 or 5 times
// a power of ten, never less than 1.
qreal WholeStep(qreal span) {
  const qreal wanted = std::max<qreal>(1.0, span / 5.0);
  qreal power = 1.0;
  while (power * 10.0 <= wanted) power *= 10.0;
  for (const qreal factor : {1.0, 2.0, 5.0})
    if (power * factor >= wanted) return power * factor;
  return power * 10.0;
}

// Races and credits are whole numbers and never below 0: the axes start at
// 0 and are labelled on round whole values (0, 2, 4 ...), not on five even
// divisions of the range (1.0, 2.8 ...). A chart with no points yet keeps a
// small whole range.
// A chart is a picture to a screen reader: its name is its gist, its
// description its title.
void SayChart(QChartView& view, const QChart& chart, const QString& gist) {
  view.setAccessibleName(gist.isEmpty() ? chart.title() : gist);
  view.setAccessibleDescription(chart.title());
}

void UseWholeNumberAxes(QChart& chart) {
  for (QAbstractAxis* axis : chart.axes()) {
    auto* values = qobject_cast<QValueAxis*>(axis);
    if (values == nullptr) continue;
    const qreal low = 0.0;
    const qreal high = std::ceil(std::max(values->max(), low + 1.0));
    const qreal step = WholeStep(high - low);
    values->setRange(low, std::ceil(high / step) * step);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0.0);
    values->setTickInterval(step);
    values->setLabelFormat(QStringLiteral("%d"));
  }
}

// The axes' titles say what is counted and in what.
void TitleAxes(QChart& chart, const QString& across, const QString& up) {
  for (QAbstractAxis* axis : chart.axes())
    axis->setTitleText(axis->orientation() == Qt::Horizontal ? across : up);
}

// Every race is a point, so a single race shows.
QLineSeries* PointSeries(const QString& name) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPointsVisible(true);
  return series;
}

}  // namespace

StatisticsWindow::StatisticsWindow(HistoryStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store) {
  // Clearing cannot be undone: the safe answer is the default one.
  confirm_ = [this](const QString& question) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), question, QMessageBox::Cancel, this);
    QPushButton* clear = box.addButton(tr("Clear all statistics"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == clear;
  };
  chooseFile_ = [this] {
    return QFileDialog::getSaveFileName(this, tr("Export the history"), DefaultExportPath(),
                                        tr("CSV files (*.csv)"));
  };
  CreateControls();
  Retranslate();

  connect(replayButton_, &QPushButton::clicked, this, &StatisticsWindow::ReplayChosen);
  connect(list_, &QTableView::doubleClicked, this, [this] {
    if (replay_) ReplayChosen();
  });
  connect(exportButton_, &QPushButton::clicked, this, &StatisticsWindow::ExportCsv);
  connect(clearButton_, &QPushButton::clicked, this, &StatisticsWindow::ClearHistory);
  LayOutControls();
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &StatisticsWindow::EnableButtons);
  resize(900, 680);
  new SecondaryWindow(*this, QStringLiteral("statistics"), true);
  EnableButtons();
}

void StatisticsWindow::CreateControls() {
  figures_ = new QTableWidget(this);
  figures_->setColumnCount(2);
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  byOdds_ = new QTableWidget(this);
  byOdds_->setColumnCount(4);
  byOdds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  byOdds_->verticalHeader()->hide();
  byOdds_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  luck_ = new QLabel(this);
  luck_->setWordWrap(true);

  creditChart_ = new QChartView(this);
  creditChart_->setMinimumSize(360, 220);
  returnChart_ = new QChartView(this);
  returnChart_->setMinimumSize(360, 220);

  listModel_ = new RaceListModel(store_, this);
  list_ = new QTableView(this);
  list_->setModel(listModel_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  replayButton_ = new QPushButton(this);
  replayButton_->hide();
  exportButton_ = new QPushButton(this);
  clearButton_ = new QPushButton(this);
  status_ = new QLabel(this);
}

// The figures and the charts side by side, the list of races below them,
// the buttons at the foot.
void StatisticsWindow::LayOutControls() {
  auto* left = new QVBoxLayout;
  left->addWidget(figures_, 3);
  left->addWidget(luck_);
  left->addWidget(byOdds_, 2);
  auto* charts = new QVBoxLayout;
  charts->addWidget(creditChart_);
  charts->addWidget(returnChart_);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(charts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(replayButton_);
  buttons->addWidget(exportButton_);
  buttons->addWidget(clearButton_);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 3);
  all->addWidget(list_, 2);
  all->addLayout(buttons);
}

QString StatisticsWindow::DefaultExportPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("galop-history.csv"));
}

// What can do nothing is not offered: no clearing of an empty history, no
// replay before a race is chosen.
void StatisticsWindow::EnableButtons() {
  clearButton_->setEnabled(races_ > 0 && store_.IsEnabled());
  replayButton_->setEnabled(list_->selectionModel()->hasSelection());
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::SetGame(const std::string& gameId) {
  gameId_ = gameId;
}

void StatisticsWindow::SetReplay(Replay replay) {
  replay_ = std::move(replay);
  replayButton_->setVisible(static_cast<bool>(replay_));
}

void StatisticsWindow::Refresh() {
  listModel_->Reload();
  status_->setText(store_.IsEnabled() ? QString() : tr("No history is kept in this run."));
  ShowFigures();
  ShowCharts();
  EnableButtons();
}

void StatisticsWindow::Retranslate() {
  setWindowTitle(tr("GALOP — Statistics"));
  setAccessibleName(tr("Statistics"));
  figures_->setAccessibleName(tr("Figures for this game and all games"));
  figures_->setHorizontalHeaderLabels({tr("This game"), tr("All games")});
  byOdds_->setAccessibleName(tr("Hit rate and return by printed odds, all games"));
  byOdds_->setHorizontalHeaderLabels(
      {tr("Odds"), tr("Bets placed"), tr("Hit rate"), tr("Return per 10")});
  // Named by its own sentence, which a screen reader then reads.
  luck_->setAccessibleDescription(tr("Luck against the true odds"));
  list_->setAccessibleName(tr("Races played, newest first"));
  replayButton_->setText(tr("&Replay"));
  replayButton_->setAccessibleName(tr("Replay the chosen race"));
  exportButton_->setText(tr("&Export CSV…"));
  exportButton_->setAccessibleName(tr("Export the history as CSV"));
  clearButton_->setText(tr("&Clear all statistics…"));
  clearButton_->setAccessibleName(tr("Clear statistics"));
  emit listModel_->headerDataChanged(Qt::Horizontal, 0, listModel_->columnCount() - 1);
}

void StatisticsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Every text again in the new language, the figures and charts included.
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    Refresh();
  }
}

void StatisticsWindow::ShowFigures() {
  const HistoryFigures game = ReadFigures(store_, gameId_);
  const HistoryFigures all = ReadFigures(store_);
  races_ = static_cast<int>(std::min<std::int64_t>(all.races, std::numeric_limits<int>::max()));
  struct Row {
    QString name;
    std::function<QString(const HistoryFigures&)> text;
  };
  const std::vector<Row> rows = {
      {tr("Races"), [](auto& f) { return WholeText(f.races); }},
      {tr("Staked"), [](auto& f) { return WholeText(f.staked); }},
      {tr("Paid"), [](auto& f) { return WholeText(f.paid); }},
      {tr("Net"), [](auto& f) { return WholeText(f.Net()); }},
      {tr("Best credit"),
       [](auto& f) { return f.races > 0 ? WholeText(f.bestCredit) : kNoFigure; }},
      {tr("Longest run of races with a payout"),
       [](auto& f) { return f.races > 0 ? WholeText(f.longestPayoutRun) : kNoFigure; }},
      {tr("Win bets: hit rate"), [](auto& f) { return HitRateOf(f.win); }},
      {tr("Win bets: return per 10"), [](auto& f) { return ReturnOf(f.win); }},
      {tr("Pair bets: hit rate"), [](auto& f) { return HitRateOf(f.pair); }},
      {tr("Pair bets: return per 10"), [](auto& f) { return ReturnOf(f.pair); }},
      // Only stakes whose true odds were known count against them.
      {tr("Expected by the true odds"),
       [](auto& f) { return f.luck.stakes > 0 ? OneDecimal(f.luck.expected) : kNoFigure; }},
      {tr("Paid on those stakes"),
       [](auto& f) { return f.luck.stakes > 0 ? WholeText(f.luck.paid) : kNoFigure; }},
      {tr("Difference (usual range)"),
       [](auto& f) {
         if (f.luck.stakes == 0) return kNoFigure;
         return tr("%1 (usual range ±%2)")
             .arg(OneDecimal(f.luck.Difference()), OneDecimal(f.luck.band95));
       }},
  };
  figures_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Row& row = rows[static_cast<std::size_t>(i)];
    figures_->setVerticalHeaderItem(i, new QTableWidgetItem(row.name));
    figures_->setItem(i, 0, FigureCell(row.text(game)));
    figures_->setItem(i, 1, FigureCell(row.text(all)));
  }
  luck_->setText(
      tr("This game: %1\nAll games: %2").arg(LuckInWords(game.luck), LuckInWords(all.luck)));

  byOdds_->setRowCount(static_cast<int>(all.byPrintedOdds.size()));
  int i = 0;
  for (const auto& [odds, group] : all.byPrintedOdds) {
    byOdds_->setItem(i, 0, FigureCell(WholeText(odds)));
    byOdds_->setItem(i, 1, FigureCell(WholeText(group.stakes)));
    byOdds_->setItem(i, 2, FigureCell(HitRateOf(group)));
    byOdds_->setItem(i, 3, FigureCell(ReturnOf(group)));
    ++i;
  }
}

void StatisticsWindow::ShowCharts() {
  // Credit over this game's races, starting from the credit of its first card.
  QLineSeries* credit = PointSeries(tr("Credit"));
  const std::vector<RunningPoint> creditCurve = ReadCreditCurve(store_, gameId_, kMaxChartPoints);
  for (const RunningPoint& p : creditCurve)
    credit->append(static_cast<qreal>(p.race), static_cast<qreal>(p.credit));
  auto* creditChart = new QChart;
  creditChart->addSeries(credit);
  creditChart->createDefaultAxes();
  UseWholeNumberAxes(*creditChart);
  TitleAxes(*creditChart, tr("Race of this game"), tr("Credits"));
  // An empty chart says why it is empty.
  creditChart->setTitle(credit->count() > 0 ? tr("Credit over this game's races")
                                            : tr("Credit over this game's races: none yet"));
  creditChart->legend()->hide();
  SayChart(*creditChart_, *creditChart, CreditChartInWords(creditCurve));
  QChart* oldCredit = creditChart_->chart();
  creditChart_->setChart(creditChart);
  delete oldCredit;

  // Cumulative paid against expected over every race kept.
  QLineSeries* paid = PointSeries(tr("Paid"));
  QLineSeries* expected = PointSeries(tr("Expected by the true odds"));
  const std::vector<RunningPoint> returnCurve = ReadReturnCurve(store_, kMaxChartPoints);
  for (const RunningPoint& p : returnCurve) {
    paid->append(static_cast<qreal>(p.race), static_cast<qreal>(p.paid));
    expected->append(static_cast<qreal>(p.race), p.expected);
  }
  auto* returnChart = new QChart;
  returnChart->addSeries(paid);
  returnChart->addSeries(expected);
  returnChart->createDefaultAxes();
  UseWholeNumberAxes(*returnChart);
  TitleAxes(*returnChart, tr("Race, all games"), tr("Credits"));
  returnChart->setTitle(paid->count() > 0
                            ? tr("Paid against expected, all games")
                            : tr("Paid against expected: no stakes with true odds yet"));
  SayChart(*returnChart_, *returnChart, ReturnChartInWords(returnCurve));
  QChart* oldReturn = returnChart_->chart();
  returnChart_->setChart(returnChart);
  delete oldReturn;
}

void StatisticsWindow::ClearHistory() {
  if (races_ == 0 || !confirm_) return;
  if (!confirm_(tr("Clear all statistics? Every race kept so far, of this game and all "
                   "others, will be deleted. This cannot be undone.")))
    return;
  if (!store_.Clear()) status_->setText(tr("The history could not be cleared."));
  Refresh();
}

void StatisticsWindow::ExportCsv() {
  const QString path = chooseFile_ ? chooseFile_() : QString();
  if (path.isEmpty()) return;
  status_->setText(ExportHistoryCsv(path, store_.LoadAll())
                       ? tr("Exported to %1.").arg(path)
                       : tr("Could not write %1; choose another place.").arg(path));
}

void StatisticsWindow::ReplayChosen() {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  const RaceRecord* race = rows.isEmpty() ? nullptr : listModel_->RaceAt(rows.first().row());
  if (race && replay_) replay_(*race);
}

}  // namespace galop
