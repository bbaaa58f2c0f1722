// SPDX-License-Identifier: MIT
#include "ProgramIdentity.h"

#include <QGuiApplication>

namespace galop {

void SetProgramIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("galop"));
  QCoreApplication::setApplicationVersion(QStringLiteral(GALOP_VERSION));
  // No display name: the desktop would add it to each window's title, and
  // the titles are exactly "BET" and "GALOP".
  // The menu entry the desktop matches the windows to, for the taskbar icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.galop.Galop"));
}

}  // namespace galop
