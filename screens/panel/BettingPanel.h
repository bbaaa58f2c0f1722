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

// Label3: a name for each pair, then three filler rules.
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
  void SetStartCaption(const std::string& text) override;

  void SetStartEnabled(bool enabled);

  // The controls, by the game's names. nullptr for an index without a control
  // (Command1(7), Label1(7), or out of range).
  QPushButton* Command1(int betSlot) const;
  QPushButton* Command2() const { return command2_; }  // start
  QPushButton* Command3() const { return command3_; }  // quit
  QPushButton* Command4() const { return command4_; }  // RESET
  QLabel* Label1(int betSlot) const;                   // bet name in the grid
  QLabel* Label2(int index) const;                     // win bet name in the odds table
  QLabel* Label3(int index) const;                     // pair name in the odds table, fillers
  QLabel* Label4(int oddsSlot) const;                  // odds
  QLabel* Label5() const { return label5_; }           // "CREDIT"
  QLabel* Label6() const { return label6_; }           // the credit
  QLabel* Label7() const { return label7_; }           // "BET"
  QLabel* Label8() const { return label8_; }           // "ODDS"

 signals:
  void stakeClicked(int betSlot);  // a bet button
  void resetClicked();             // RESET
  void startClicked();             // the start button
  void quitClicked();              // the quit button
  void closed();                   // the window was closed through its frame

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* CreateControl(const PanelPlacement& placement);
  void Register(const PanelPlacement& placement, QWidget* control);
  void ConnectButtons();
  void SetTabOrder();
  // The captions of the current language: the quit button's, and the start
  // button's from the one the rules wrote last.
  void Retranslate();
  void ShowStartCaption();

  std::array<QPushButton*, kBetSlots> command1_{};
  std::array<QLabel*, kBetSlots> label1_{};
  std::array<QLabel*, kHorses> label2_{};
  std::array<QLabel*, kPairNameLabels> label3_{};
  std::array<QLabel*, kOddsLabels> label4_{};
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* label8_ = nullptr;
  // Every control with its row of the layout, in creation order.
  std::vector<std::pair<const PanelPlacement*, QWidget*>> controls_;
  QString rulesStartCaption_;
  bool shownBefore_ = false;
};

}  // namespace galop
