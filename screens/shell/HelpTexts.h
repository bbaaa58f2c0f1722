// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace galop {

class GameActions;

// What the help windows show: How to play, the keyboard shortcuts and About
// GALOP, each in the current language.
class HelpTexts {
  Q_DECLARE_TR_FUNCTIONS(galop::HelpTexts)

 public:
  // How to play, a page of the program's resources.
  static QUrl HowToPlayPage();
  // The keys, a row each (where they work, the keys, what they do): those of
  // the menu's actions, then the ones every window or the betting panel has
  // of its own.
  static QList<QStringList> ShortcutRows(const GameActions& actions);
  // The version, the licence, the fonts and where to report a problem.
  static QString AboutHtml();
};

}  // namespace galop
