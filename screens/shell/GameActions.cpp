// SPDX-License-Identifier: MIT
#include "GameActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "GameState.h"
#include "ShortcutMenu.h"

namespace galop {

namespace {

QAction* MakeAction(QObject* parent, const QString& name, const QList<QKeySequence>& keys) {
  auto* action = new QAction(parent);
  action->setObjectName(name);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

// The menu item reads its text out as the name; the tip says what it does.
void Say(QAction* action, const QString& text, const QString& tip) {
  action->setText(text);
  action->setToolTip(tip);
  action->setStatusTip(tip);
  action->setWhatsThis(tip);
}

// The desktop's own key to quit a program (Ctrl+Q on the Linux desktops); a
// platform that names none, such as the offscreen one, gets that key too.
QList<QKeySequence> QuitKeys() {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
  if (keys.isEmpty()) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
  return keys;
}

void Title(QMenu& menu, const QString& title) {
  menu.setTitle(title);
  menu.setAccessibleName(QString(title).remove(u'&'));
}

}  // namespace

GameActions::GameActions(QObject* parent) : QObject(parent) {
  newGame = MakeAction(this, QStringLiteral("newGame"), {QKeySequence::New});
  statistics = MakeAction(this, QStringLiteral("statistics"), {});
  cardOdds = MakeAction(this, QStringLiteral("cardOdds"), {QKeySequence(Qt::Key_F3)});
  replayLast = MakeAction(this, QStringLiteral("replayLast"), {});
  quit = MakeAction(this, QStringLiteral("quit"), QuitKeys());
  sound = MakeAction(this, QStringLiteral("sound"), {QKeySequence(Qt::Key_M)});
  sound->setCheckable(true);
  trueOdds = MakeAction(this, QStringLiteral("trueOdds"), {QKeySequence(Qt::Key_T)});
  trueOdds->setCheckable(true);
  languageAutomatic = MakeAction(this, QStringLiteral("languageAutomatic"), {});
  languageJapanese = MakeAction(this, QStringLiteral("languageJapanese"), {});
  languageEnglish = MakeAction(this, QStringLiteral("languageEnglish"), {});
  auto* languages = new QActionGroup(this);
  for (QAction* language : Languages()) {
    language->setCheckable(true);
    languages->addAction(language);
  }
  howToPlay = MakeAction(this, QStringLiteral("howToPlay"), {QKeySequence::HelpContents});
  keyboardShortcuts = MakeAction(this, QStringLiteral("keyboardShortcuts"), {});
  about = MakeAction(this, QStringLiteral("about"), {});
  openMenu = MakeAction(this, QStringLiteral("openMenu"),
                        {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
  Retranslate();
}

void GameActions::Retranslate() {
  Say(newGame, tr("&New game"), tr("Start again with %1 credits and race 1").arg(kStartCredit));
  Say(statistics, tr("S&tatistics"),
      tr("Every race kept, how the bets did against their true odds"));
  statistics->setShortcut(QKeySequence(tr("Ctrl+H")));
  Say(cardOdds, tr("This card's &odds"),
      tr("List the 28 bets of this card with their true chance and return"));
  Say(replayLast, tr("&Replay last race"), tr("Watch the last race again; no money moves"));
  Say(quit, tr("&Quit"), tr("End the game"));
  Say(sound, tr("&Sound"), tr("Turn the fanfare and the hoof-beats on or off"));
  Say(trueOdds, tr("Show &true odds"), tr("Show each bet's real chance and return in its tooltip"));
  Say(languageAutomatic, tr("&Automatic"),
      tr("The desktop's language: Japanese on a Japanese desktop, English on any other"));
  // Each language is named in itself, so a player who cannot read the other
  // one still finds their own.
  Say(languageJapanese, QStringLiteral("日本語"), tr("Japanese"));
  Say(languageEnglish, QStringLiteral("English"), tr("English"));
  Say(howToPlay, tr("&How to play"), tr("Read how the game is played"));
  Say(keyboardShortcuts, tr("&Keyboard shortcuts"), tr("List every key of the game"));
  Say(about, tr("&About GALOP"), tr("Version, licence and fonts of the game"));
  Say(openMenu, tr("Open the menu"), tr("Open the game's menu"));
}

QList<QAction*> GameActions::Languages() const {
  return {languageAutomatic, languageJapanese, languageEnglish};
}

std::unique_ptr<ShortcutMenu> GameActions::BuildMenu(bool onBettingPanel) const {
  auto menu = std::make_unique<ShortcutMenu>();
  const QList<QAction*> keyed = ShortcutsOf(onBettingPanel);
  menu->SetShortcutActions(keyed);
  const auto addMenu = [&keyed](QMenu& into, const QString& name) {
    auto* sub = new ShortcutMenu(&into);
    sub->setObjectName(name);
    sub->SetShortcutActions(keyed);
    into.addMenu(sub);
    return sub;
  };
  QMenu* game = addMenu(*menu, QStringLiteral("gameMenu"));
  if (onBettingPanel) game->addAction(newGame);
  game->addAction(statistics);
  game->addAction(cardOdds);
  if (onBettingPanel) game->addAction(replayLast);
  game->addAction(quit);
  QMenu* settings = addMenu(*menu, QStringLiteral("settingsMenu"));
  settings->addAction(sound);
  settings->addAction(trueOdds);
  QMenu* language = addMenu(*settings, QStringLiteral("languageMenu"));
  language->addActions(Languages());
  QMenu* help = addMenu(*menu, QStringLiteral("helpMenu"));
  help->addAction(howToPlay);
  help->addAction(keyboardShortcuts);
  help->addAction(about);
  RetranslateMenu(*menu);
  return menu;
}

void GameActions::RetranslateMenu(QMenu& menu) const {
  menu.setAccessibleName(tr("GALOP menu"));
  const struct {
    const char* name;
    QString title;
  } kTitles[] = {{"gameMenu", tr("&Game")},
                 {"settingsMenu", tr("&Settings")},
                 {"languageMenu", tr("&Language")},
                 {"helpMenu", tr("&Help")}};
  for (const auto& sub : kTitles)
    if (auto* found = menu.findChild<QMenu*>(QLatin1String(sub.name))) Title(*found, sub.title);
}

void GameActions::AttachToWindow(QWidget& window, bool onBettingPanel) const {
  window.addActions(ShortcutsOf(onBettingPanel));
  window.addAction(openMenu);
}

QList<QAction*> GameActions::WithShortcuts() const {
  QList<QAction*> keyed;
  for (QAction* action : {newGame, statistics, cardOdds, replayLast, quit, sound, trueOdds,
                          howToPlay, keyboardShortcuts, about})
    if (!action->shortcuts().isEmpty()) keyed << action;
  return keyed;
}

QList<QAction*> GameActions::ShortcutsOf(bool onBettingPanel) const {
  QList<QAction*> keyed = WithShortcuts();
  if (!onBettingPanel) keyed.removeIf([this](const QAction* action) { return PanelOnly(action); });
  return keyed;
}

bool GameActions::PanelOnly(const QAction* action) const {
  return action == newGame || action == replayLast;
}

}  // namespace galop
