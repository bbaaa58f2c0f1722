// SPDX-License-Identifier: MIT
#include "HelpTexts.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>

#include "GameActions.h"
#include "Language.h"

// In a static library the resources are brought in by hand.
static void InitHelpResources() {
  Q_INIT_RESOURCE(help);
}

namespace galop {

namespace {

QString ResourceText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A menu entry's text as a line of prose: no mnemonic, neither "&New game"'s
// nor the "(&N)" a Japanese entry carries.
QString PlainText(const QAction& action) {
  static const QRegularExpression kBracketed(QStringLiteral("\\s*\\(&.\\)"));
  return action.text().remove(kBracketed).remove(u'&');
}

// The licence as paragraphs that wrap in the window: its lines are joined,
// its blank lines kept.
QString LicenceHtml(const QString& text) {
  QString html;
  for (const QString& paragraph :
       text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts))
    html += QStringLiteral("<p>%1</p>").arg(paragraph.simplified().toHtmlEscaped());
  return html;
}

QString KeysOf(const QAction& action) {
  QStringList keys;
  for (const QKeySequence& key : action.shortcuts()) keys << key.toString(QKeySequence::NativeText);
  return keys.join(HelpTexts::tr(" or "));
}

}  // namespace

QUrl HelpTexts::HowToPlayPage() {
  InitHelpResources();
  return QUrl(CurrentLanguage() == ShownLanguage::Japanese
                  ? QStringLiteral("qrc:/help/how-to-play.ja.html")
                  : QStringLiteral("qrc:/help/how-to-play.html"));
}

QList<QStringList> HelpTexts::ShortcutRows(const GameActions& actions) {
  const QString anywhere = tr("Anywhere");
  const QString onPanel = tr("On the betting panel");
  const QString elsewhere = tr("In the other windows");
  QList<QStringList> rows;
  QList<QStringList> panelRows;
  for (const QAction* action : actions.WithShortcuts()) {
    if (actions.PanelOnly(action))
      panelRows.append({onPanel, KeysOf(*action), PlainText(*action)});
    else
      rows.append({anywhere, KeysOf(*action), PlainText(*action)});
  }
  rows.append({anywhere, KeysOf(*actions.openMenu), tr("Open the menu (or right-click anywhere)")});
  panelRows.append({onPanel, tr("Tab, Shift+Tab"),
                    tr("Move through the bet buttons (from pair 6-7 back to win 1), then "
                       "start, quit and RESET")});
  panelRows.append({onPanel, tr("Space or Enter"), tr("Press the focused button")});
  rows += panelRows;
  rows.append({elsewhere, QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText),
               tr("Close the statistics, this card's odds or a help window")});
  rows.append({elsewhere, QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText),
               tr("Close any window but the two screens")});
  return rows;
}

QString HelpTexts::AboutHtml() {
  InitHelpResources();
  const QString licence = ResourceText(QStringLiteral(":/help/LICENSE"));
  return QStringLiteral(
             "<h1>GALOP</h1><p>%1</p><p><b>%2</b></p>"
             "<h3>%3</h3>%4"
             "<h3>%5</h3><p>%6</p>"
             "<h3>%7</h3><p>%8</p>")
      .arg(tr("A horse-race betting game: seven horses, win and pair bets."),
           tr("Version %1").arg(QStringLiteral(GALOP_VERSION)), tr("Licence"), LicenceHtml(licence),
           tr("Fonts"),
           tr("The betting panel is set in IPA PGothic, under the IPA Font License "
              "Agreement v1.0 (Debian package fonts-ipafont-gothic). The places and "
              "banners of the race screen are drawn from pictures made with IPA "
              "PMincho, under the same licence. Where IPA PGothic is missing, another "
              "Japanese sans-serif face of the system stands in, under its own licence."),
           tr("Report a problem"),
           tr("How to report a problem is told in the README that comes with the game "
              "(on Debian, in /usr/share/doc/galop)."));
}

}  // namespace galop
