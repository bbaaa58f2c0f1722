// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMenu>

namespace galop {

// A menu of the game's. An open menu takes the keyboard, so the game's
// shortcuts pressed while it is up reach it and not the window: those it
// was given are told as shortcutPressed instead of being lost, and what
// they do is up to whoever listens.
class ShortcutMenu : public QMenu {
  Q_OBJECT

 public:
  using QMenu::QMenu;

  // The actions whose shortcuts this menu passes on.
  void SetShortcutActions(const QList<QAction*>& actions) { shortcutActions_ = actions; }

 signals:
  void shortcutPressed(QAction* action);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QList<QAction*> shortcutActions_;
};

}  // namespace galop
