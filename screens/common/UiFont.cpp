// SPDX-License-Identifier: MIT
#include "UiFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace galop {

namespace {

// Proportional Japanese sans faces, the commonest first, by both their
// names: the font system gives a Japanese locale the Japanese one.
const QStringList kProportionalJapanese = {
    QStringLiteral("IPAPGothic"),       QStringLiteral("IPA Pゴシック"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
    QStringLiteral("IPAexGothic"),      QStringLiteral("IPAexゴシック"),
    QStringLiteral("VL PGothic"),       QStringLiteral("VL Pゴシック"),
    QStringLiteral("TakaoPGothic"),     QStringLiteral("TakaoPゴシック"),
};

// Kinds of widget a desktop theme may give a font of their own.
const char* const kThemedClasses[] = {"QMenu",       "QMenuBar",          "QTipLabel",
                                      "QHeaderView", "QAbstractItemView", "QMessageBox"};

}  // namespace

void UseProportionalJapaneseUiFont() {
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  QStringList japanese;
  for (const QString& family : kProportionalJapanese)
    if (installed.contains(family)) japanese << family;
  if (japanese.isEmpty()) return;
  // The desktop's face stays first where the Japanese ones would only fill
  // in kana and kanji. A face with Japanese of its own, such as the
  // fixed-width one a Japanese locale often resolves to, gives way to them.
  const auto withJapanese = [&](QFont font) {
    const QString face = QFontInfo(font).family();
    const bool ownJapanese = QFontDatabase::writingSystems(face).contains(QFontDatabase::Japanese);
    font.setFamilies(ownJapanese && !japanese.contains(face) ? japanese
                                                             : QStringList{face} + japanese);
    return font;
  };
  // The two screens' controls name their own family, so this reaches
  // only the windows around them.
  QApplication::setFont(withJapanese(QApplication::font()));
  for (const char* themed : kThemedClasses) {
    const QFont font = QApplication::font(themed);
    if (font != QApplication::font()) QApplication::setFont(withJapanese(font), themed);
  }
}

}  // namespace galop
