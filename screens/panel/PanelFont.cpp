// SPDX-License-Identifier: MIT
#include "PanelFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "LogCategories.h"

namespace galop {

namespace {

// Stand-ins in order of preference: the closest match first.
const QStringList kPreferredStandIns = {
    QStringLiteral("IPAPGothic"),       QStringLiteral("IPA Pゴシック"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
    QStringLiteral("IPAGothic"),        QStringLiteral("VL PGothic"),
    QStringLiteral("TakaoPGothic"),
};

bool CoversJapanese(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

bool LooksLikeSerif(const QString& family) {
  return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
         family.contains(QStringLiteral("明朝")) ||
         family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
}

}  // namespace

void InstallPanelFontSubstitutes() {
  const QStringList installed = QFontDatabase::families();
  if (installed.contains(kPanelFontFamily)) return;

  QStringList standIns;
  for (const QString& family : kPreferredStandIns)
    if (installed.contains(family) && CoversJapanese(family)) standIns << family;
  // Any other Japanese sans the machine has, so the kana never turn to boxes.
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
    if (!standIns.contains(family) && !LooksLikeSerif(family)) standIns << family;

  if (standIns.isEmpty()) {
    qCWarning(lcFont) << "No Japanese font found; the panel's kana may not show. Installing "
                         "fonts-ipafont-gothic brings them.";
    return;
  }
  QFont::insertSubstitutions(kPanelFontFamily, standIns);
}

QFont PanelFont(double points, bool bold) {
  QFont font(kPanelFontFamily);
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace galop
