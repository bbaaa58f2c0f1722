/*
 * Builds each menu command of the game once, as a QAction owned by this object. The same actions
 * then go into any number of menus and windows. BuildMenu makes a fresh menu tree from them.
 * AttachToWindow adds the keyed ones to a window so their shortcuts work there. New game and
 * Replay last race are only offered on the betting panel. Toggling and triggering are left to
 * whoever connects to the public action pointers.
 */
#include "GameActions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace galop {

namespace {

// Every action gets the same text as tooltip, status tip and What's This. It is parented to
// `parent`, which deletes it.
QAction* MakeAction(QObject* parent, const QString& name, const QString& text,
                    const QList<QKeySequence>& keys, const QString& tip) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  action->setShortcuts(keys);
  // The keys act only while the window holding the action is active, which is why AttachToWindow
  // adds actions to each window.
  action->setShortcutContext(Qt::WindowShortcut);
  // The menu item reads its text out as the name; the tip says what it does.
  action->setToolTip(tip);
  action->setStatusTip(tip);
  action->setWhatsThis(tip);
  return action;
}

}  // namespace

GameActions::GameActions(QObject* parent) : QObject(parent) {
  // QKeySequence::New is the platform's standard key for new, so it may differ between systems.
  newGame = MakeAction(this, QStringLiteral("newGame"), tr("&New game"), {QKeySequence::New},
                       tr("Start again with 100 credits and race 1"));
  statistics = MakeAction(this, QStringLiteral("statistics"), tr("S&tatistics"),
                          {QKeySequence(tr("Ctrl+H"))},
                          tr("Every race kept, how the bets did against their true odds"));
  cardOdds = MakeAction(this, QStringLiteral("cardOdds"), tr("This card's &odds"),
                        {QKeySequence(Qt::Key_F3)},
                        tr("List the 28 bets of this card with their true chance and return"));
  replayLast = MakeAction(this, QStringLiteral("replayLast"), tr("&Replay last race"), {},
                          tr("Watch the last race again; no money moves"));
  quit = MakeAction(this, QStringLiteral("quit"), tr("&Quit"), {QKeySequence(tr("Ctrl+Q"))},
                    tr("End the game"));
  sound = MakeAction(this, QStringLiteral("sound"), tr("&Sound"), {QKeySequence(Qt::Key_M)},
                     tr("Turn the fanfare and the hoof-beats on or off"));
  // Sound and Show true odds are on/off switches; their checked state is what callers read.
  sound->setCheckable(true);
  trueOdds =
      MakeAction(this, QStringLiteral("trueOdds"), tr("Show &true odds"), {QKeySequence(Qt::Key_T)},
                 tr("Show each bet's real chance and return in its tooltip"));
  trueOdds->setCheckable(true);
  howToPlay = MakeAction(this, QStringLiteral("howToPlay"), tr("&How to play"),
                         {QKeySequence::HelpContents}, tr("Read how the game is played"));
  keyboardShortcuts = MakeAction(this, QStringLiteral("keyboardShortcuts"),
                                 tr("&Keyboard shortcuts"), {}, tr("List every key of the game"));
  about = MakeAction(this, QStringLiteral("about"), tr("&About GALOP"), {},
                     tr("Version, licence and fonts of the game"));
  // openMenu is never put in a menu. Its Menu key and Shift+F10 only open one, through
  // AttachToWindow.
  openMenu = MakeAction(this, QStringLiteral("openMenu"), tr("Open the menu"),
                        {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
                        tr("Open the game's menu"));
}

// A new menu for each call, handed to the caller. The Game, Settings and Help submenus are owned
// by it.
std::unique_ptr<QMenu> GameActions::BuildMenu(bool onBettingPanel) const {
  auto menu = std::make_unique<QMenu>();
  menu->setAccessibleName(tr("GALOP menu"));
  QMenu* game = menu->addMenu(tr("&Game"));
  if (onBettingPanel) game->addAction(newGame);
  game->addAction(statistics);
  game->addAction(cardOdds);
  if (onBettingPanel) game->addAction(replayLast);
  game->addAction(quit);
  QMenu* settings = menu->addMenu(tr("&Settings"));
  settings->addAction(sound);
  settings->addAction(trueOdds);
  QMenu* help = menu->addMenu(tr("&Help"));
  help->addAction(howToPlay);
  help->addAction(keyboardShortcuts);
  help->addAction(about);
  // Each submenu is named for assistive technology from its title without the mnemonic mark, so
  // "&Game" reads as "Game".
  for (QMenu* sub : {game, settings, help}) sub->setAccessibleName(sub->title().remove(u'&'));
  return menu;
}

// openMenu is added to every window apart from the list, since WithShortcuts leaves it out.
void GameActions::AttachToWindow(QWidget& window, bool onBettingPanel) const {
  for (QAction* action : WithShortcuts())
    if (!PanelOnly(action) || onBettingPanel) window.addAction(action);
  window.addAction(openMenu);
}

// As the actions stand, Replay last race, Keyboard shortcuts and About have no keys and are
// dropped here. A standard key that is empty on the platform drops its action too.
QList<QAction*> GameActions::WithShortcuts() const {
  QList<QAction*> keyed;
  for (QAction* action : {newGame, statistics, cardOdds, replayLast, quit, sound, trueOdds,
                          howToPlay, keyboardShortcuts, about})
    if (!action->shortcuts().isEmpty()) keyed << action;
  return keyed;
}

// The two actions that only make sense on the betting panel; BuildMenu and AttachToWindow leave
// them out elsewhere.
bool GameActions::PanelOnly(const QAction* action) const {
  return action == newGame || action == replayLast;
}

}  // namespace galop
