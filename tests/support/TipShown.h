// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>
#include <QString>

namespace galop::test {

// Settings under `configHome` (the program's XDG_CONFIG_HOME) that say the
// first start's tip was shown, for a test of the real program that is not
// about the tip: a new player's program would show it beside the panel.
inline void MarkFirstStartTipShown(const QString& configHome) {
  QSettings windows(configHome + QStringLiteral("/galop/windows.ini"), QSettings::IniFormat);
  windows.setValue(QStringLiteral("hints/firstStartShown"), true);
}

}  // namespace galop::test
