// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "BetSlots.h"
#include "GameState.h"
#include "PanelTexts.h"

class QLabel;
class QPushButton;

namespace galop {

struct PanelPlacement;

// The odds table's pair names: one for each pair, then three filler rules.
inline constexpr int kPairNameLabels = kPairCount + 3;

// The betting panel: the race card's odds, the grid of 28 bet buttons, the
// credit, and the start, quit and RESET buttons. It only shows texts and
// reports clicks; the game's rules decide what the clicks do.
class BettingPanel : public QWidget, public PanelTexts {
  Q_OBJECT
 public:
  explicit BettingPanel(QWidget* parent = nullptr);

  // The texts the rules write (UTF-8). Slots without a control are ignored.
  void SetOddsLabel(int oddsSlot, const std::string& text) override;
  void SetCreditLabel(const std::string& text) override;
  void SetBetCaption(int betSlot, const std::string& text) override;
  void SetStartCaption(int raceNumber, StartCaptionSpacing spacing) override;

  void SetStartEnabled(bool enabled);
  // The race the start button names.
  int StartButtonRace() const { return startRace_; }

  // The controls, by their role. nullptr for a slot or index without a
  // control (bet slot 7, or out of range).
  QPushButton* BetButton(int betSlot) const;
  QPushButton* StartButton() const { return startButton_; }
  QPushButton* QuitButton() const { return quitButton_; }
  QPushButton* ResetButton() const { return resetButton_; }
  QLabel* BetNameLabel(int betSlot) const;  // above its bet button
  QLabel* WinNameLabel(int index) const;    // win bet in the odds table, 0..6
  QLabel* PairNameLabel(int index) const;   // pair in the odds table, then the fillers
  QLabel* OddsLabel(int oddsSlot) const;    // the odds of an odds slot
  QLabel* CreditHeading() const { return creditHeading_; }  // "CREDIT"
  QLabel* CreditLabel() const { return creditLabel_; }      // the credit
  QLabel* BetHeading() const { return betHeading_; }        // "BET"
  QLabel* OddsHeading() const { return oddsHeading_; }      // "ODDS"

 signals:
  void stakeClicked(int betSlot);  // a bet button
  void resetClicked();             // RESET
  void startClicked();             // the start button
  void quitClicked();              // the quit button
  void closed();                   // the window was closed through its frame
  // What happens to the panel, for those who follow it.
  void firstPainted();     // its first paint is done (once)
  void shown();            // shown by the game, every time (not by the desktop)
  void moved();            // its place on the screen changed
  void languageChanged();  // its texts now follow a new language

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* CreateControl(const PanelPlacement& placement);
  void Register(const PanelPlacement& placement, QWidget* control);
  void ConnectButtons();
  void SetTabOrder();
  // The captions and accessible texts of the current language.
  void Retranslate();
  void ShowStartCaption();

  std::array<QPushButton*, kBetSlots> betButtons_{};
  std::array<QLabel*, kBetSlots> betNameLabels_{};
  std::array<QLabel*, kHorses> winNameLabels_{};
  std::array<QLabel*, kPairNameLabels> pairNameLabels_{};
  std::array<QLabel*, kOddsLabels> oddsLabels_{};
  QPushButton* startButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QLabel* creditHeading_ = nullptr;
  QLabel* creditLabel_ = nullptr;
  QLabel* betHeading_ = nullptr;
  QLabel* oddsHeading_ = nullptr;
  // Every control with its row of the layout, in creation order.
  std::vector<std::pair<const PanelPlacement*, QWidget*>> controls_;
  int startRace_ = 0;  // none written yet: the caption stays empty
  StartCaptionSpacing startSpacing_ = StartCaptionSpacing::FirstCard;
  bool shownBefore_ = false;
  bool painted_ = false;
};

}  // namespace galop
