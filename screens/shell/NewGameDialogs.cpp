// SPDX-License-Identifier: MIT
#include "NewGameDialogs.h"

#include <QMessageBox>

#include "GameState.h"

namespace galop {

QMessageBox* NewGameDialogs::NewGameQuestion(QWidget& panel) {
  auto* question = new QMessageBox(QMessageBox::Question, tr("New game"),
                                   tr("Start a new game with %1 credits?").arg(kStartCredit),
                                   QMessageBox::NoButton, &panel);
  question->setObjectName(QStringLiteral("newGameQuestion"));
  question->setInformativeText(tr("Your credit and the stakes on this card will be lost."));
  question->addButton(tr("&New game"), QMessageBox::AcceptRole);
  question->setDefaultButton(question->addButton(tr("&Keep playing"), QMessageBox::RejectRole));
  question->setAttribute(Qt::WA_DeleteOnClose);
  return question;
}

QMessageBox* NewGameDialogs::NewGameOffer(QWidget& panel) {
  auto* offer = new QMessageBox(
      QMessageBox::Question, tr("New game"),
      tr("Your credit is gone. Start a new game with %1 credits?").arg(kStartCredit),
      QMessageBox::NoButton, &panel);
  offer->setObjectName(QStringLiteral("newGameOffer"));
  offer->addButton(tr("&New game"), QMessageBox::YesRole);
  offer->setDefaultButton(offer->addButton(tr("N&ot now"), QMessageBox::NoRole));
  offer->setAttribute(Qt::WA_DeleteOnClose);
  return offer;
}

}  // namespace galop
