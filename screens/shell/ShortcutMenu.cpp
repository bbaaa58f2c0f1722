// SPDX-License-Identifier: MIT
#include "ShortcutMenu.h"

#include <QAction>
#include <QKeyEvent>

namespace galop {

void ShortcutMenu::keyPressEvent(QKeyEvent* event) {
  const QKeySequence key(event->keyCombination());
  for (QAction* action : std::as_const(shortcutActions_)) {
    if (!action->shortcuts().contains(key)) continue;
    event->accept();
    emit shortcutPressed(action);
    return;
  }
  QMenu::keyPressEvent(event);
}

}  // namespace galop
