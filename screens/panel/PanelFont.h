// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace galop {

// The betting panel sets every text in this proportional Japanese Gothic face.
inline const QString kPanelFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Registers stand-ins for the panel's face where it is not installed: the
// proportional IPA Gothic first, then any Japanese-capable sans. Qt's own
// matching would otherwise fall back to a Latin face that has no kana.
// Call once after the application object exists and before any panel is
// created. Prints one line on stderr when no Japanese-capable face exists.
void InstallPanelFontSubstitutes();

// The panel's face at a size in points, regular or bold.
QFont PanelFont(double points, bool bold);

}  // namespace galop
