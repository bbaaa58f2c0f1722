// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace galop {

class BettingPanel;

// The tip a new player sees once, beside the betting panel at the first
// start: how to stake, and where the menu and the help are. It holds up
// nothing and goes with one click or Escape.
class FirstStartHint : public QDialog {
  Q_OBJECT

 public:
  explicit FirstStartHint(QWidget* parent = nullptr);

  // Shows the tip beside `panel`, as soon as the panel is in its place, if
  // it was never shown before, and notes that it was. Null when it was
  // shown before.
  static FirstStartHint* ShowOnce(BettingPanel& panel);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void ShowBesidePanel();

  QPointer<BettingPanel> panel_;
  QMetaObject::Connection followingPanel_;  // until it is beside the framed panel
  bool placedByFrame_ = false;              // beside the panel as the window manager put it
  QLabel* text_ = nullptr;
  QPushButton* done_ = nullptr;
};

}  // namespace galop
