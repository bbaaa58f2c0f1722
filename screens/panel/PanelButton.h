// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace galop {

// A push button of the betting panel. Besides Space (handled by Qt), Enter
// and Return press the focused button as a click, as on the desktop the game
// was designed for.
class PanelButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace galop
