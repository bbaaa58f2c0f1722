// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "TrueOdds.h"

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace galop {

class CardOddsModel;
class SecondaryWindow;

// Game > This card's odds: beside the panel, the 28 bets of the card on
// screen with their printed odds, what they pay, their true chance and
// their return per 10 as a bar; the bets worth more than they cost are
// marked. Sortable by any column. It is fed by the panel's own true odds,
// so nothing is computed twice and no figure outlives its card.
class CardOddsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CardOddsWindow(QWidget* parent = nullptr);

  // Shows the window, the first time beside `panel` (unless a place was
  // kept from an earlier run), clear of the panel's odds, which take the
  // first `oddsWidth` pixels of it; and brings it forward.
  void ShowBeside(const QWidget& panel, int oddsWidth);

  void OnNewCard(const RaceCardOdds& card);
  void OnOdds(const TrueOdds& odds);
  // With the true odds switched off only the card's own figures show.
  void SetShowTrueOdds(bool show);

  QTableView* View() const { return view_; }
  const CardOddsModel& Model() const { return *model_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void ShowStatus();

  CardOddsModel* model_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
  QTableView* view_ = nullptr;
  QLabel* status_ = nullptr;
  bool showTrueOdds_ = true;
  SecondaryWindow* place_ = nullptr;
  bool placed_ = false;
};

}  // namespace galop
