// SPDX-License-Identifier: MIT
#include "PanelButton.h"

#include <QKeyEvent>

namespace galop {

void PanelButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // A held key repeats: one press is one stake, not a stream of them.
  if (!event->isAutoRepeat()) click();
  event->accept();
}

}  // namespace galop
