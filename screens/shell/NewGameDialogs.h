// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

class QMessageBox;
class QWidget;

namespace galop {

// The two questions before a new game, each a box over the betting panel
// that deletes itself once closed. The caller connects the answer and opens
// it.
class NewGameDialogs {
  Q_DECLARE_TR_FUNCTIONS(galop::NewGameDialogs)

 public:
  // New game asked for while the credit or the stakes would be lost:
  // accepted to start again, Keep playing by default.
  static QMessageBox* NewGameQuestion(QWidget& panel);
  // The credit is gone: a new game offered, its yes in the YesRole, Not now
  // by default.
  static QMessageBox* NewGameOffer(QWidget& panel);
};

}  // namespace galop
