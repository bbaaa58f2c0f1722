#include "UiFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace galop {

namespace {

// Proportional Japanese sans faces, the commonest first.
const QStringList kProportionalJapanese = {
    QStringLiteral("IPAPGothic"),   QStringLiteral("Noto Sans CJK JP"),
    QStringLiteral("Noto Sans JP"), QStringLiteral("IPAexGothic"),
    QStringLiteral("VL PGothic"),   QStringLiteral("TakaoPGothic"),
};

// The kinds of widget that make up the windows around the two screens; their
// children take the font from them.
const char* const kUiClasses[] = {
    "QMenu",
    "QAbstractItemView",
    "QHeaderView",
    "QTipLabel",
    "QDialog",
    "QMessageBox",
    "QTextBrowser",
    "galop::StatisticsWindow",
    "galop::CardOddsWindow",
    "galop::FirstStartHint",
};

}  // namespace

void UseProportionalJapaneseUiFont() {
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  QStringList japanese;
  for (const QString& family : kProportionalJapanese)
    if (installed.contains(family)) japanese << family;
  if (japanese.isEmpty()) return;
  for (const char* uiClass : kUiClasses) {
    QFont font = QApplication::font(uiClass);
    font.setFamilies(QStringList{font.family()} + japanese);
    QApplication::setFont(font, uiClass);
  }
}

}  // namespace galop
