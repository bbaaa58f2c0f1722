// SPDX-License-Identifier: MIT
#include "CardOddsWindow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "BesidePanel.h"
#include "CardOddsModel.h"
#include "NumberWords.h"
#include "ReturnBarDelegate.h"
#include "SecondaryWindow.h"
#include "TrueOddsWords.h"

namespace galop {

CardOddsWindow::CardOddsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  model_ = new CardOddsModel(this);
  sorted_ = new QSortFilterProxyModel(this);
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(CardOddsModel::kSortRole);

  view_ = new QTableView(this);
  view_->setModel(sorted_);
  view_->setSortingEnabled(true);
  view_->sortByColumn(CardOddsModel::kBet, Qt::AscendingOrder);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setItemDelegateForColumn(CardOddsModel::kReturn, new ReturnBarDelegate(view_));
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view_->horizontalHeader()->setSectionResizeMode(CardOddsModel::kReturn, QHeaderView::Stretch);

  status_ = new QLabel(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(view_);
  resize(520, 700);
  place_ = new SecondaryWindow(*this, QStringLiteral("cardOdds"), true, false);
  Retranslate();
}

void CardOddsWindow::ShowBeside(const QWidget& panel, int oddsWidth) {
  if (!placed_ && !place_->Restored()) PutBesidePanel(*this, panel, oddsWidth, 360);
  placed_ = true;
  show();
  raise();
}

void CardOddsWindow::Retranslate() {
  setWindowTitle(tr("GALOP — This card's odds"));
  setAccessibleName(tr("This card's odds"));
  setAccessibleDescription(
      tr("The bets of the card on the panel with their true chance and return per 10 staked. "
         "Bets returning more than 10 per 10 are worth more than they cost."));
  view_->setAccessibleName(tr("Bets of this card"));
  status_->setAccessibleName(tr("State of the figures"));
  model_->Retranslate();
  ShowStatus();
}

void CardOddsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

void CardOddsWindow::OnNewCard(const RaceCardOdds& card) {
  model_->SetCard(card);
  ShowStatus();
}

void CardOddsWindow::OnOdds(const TrueOdds& odds) {
  model_->SetOdds(odds);
  ShowStatus();
}

void CardOddsWindow::SetShowTrueOdds(bool show) {
  showTrueOdds_ = show;
  model_->SetShowTrueOdds(show);
  // Columns that come back take the header's common mode; the bars stretch.
  if (show)
    view_->horizontalHeader()->setSectionResizeMode(CardOddsModel::kReturn, QHeaderView::Stretch);
  ShowStatus();
}

void CardOddsWindow::ShowStatus() {
  QString text;
  if (!showTrueOdds_)
    text = tr("True odds are switched off; only the card's own odds are shown.");
  else if (!model_->Ready())
    text = TrueOddsWords::Computing();
  else
    text = tr("Bets in bold green return more than they cost.") + u'\n' +
           tr("Every chance is computed from the rules, not counted from races.");
  status_->setText(text);
  status_->setAccessibleDescription(text);
}

}  // namespace galop
