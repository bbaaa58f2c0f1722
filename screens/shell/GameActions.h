// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace galop {

class ShortcutMenu;

// Every action of the game's menu, made in one place, with its text,
// shortcut and accessible name. The windows get them through
// AttachToWindow; what they do is the shell's. A new entry is a new member
// here and a line in BuildMenu.
class GameActions : public QObject {
  Q_OBJECT

 public:
  explicit GameActions(QObject* parent = nullptr);

  // Game
  QAction* newGame;  // the betting panel only
  QAction* statistics;
  QAction* cardOdds;
  QAction* replayLast;  // the betting panel only
  QAction* quit;
  // Settings
  QAction* sound;     // checkable
  QAction* trueOdds;  // checkable
  // Settings ▸ Language: one of the three is checked
  QAction* languageAutomatic;
  QAction* languageJapanese;
  QAction* languageEnglish;
  // Help
  QAction* howToPlay;
  QAction* keyboardShortcuts;
  QAction* about;
  // Opens the menu from the keyboard: the Menu key or Shift+F10.
  QAction* openMenu;

  // The menu of one window: Game, Settings and Help. New game and Replay
  // last race are left out of the race screen's. It and each of its
  // submenus pass on the shortcuts of the window's actions while open.
  std::unique_ptr<ShortcutMenu> BuildMenu(bool onBettingPanel) const;

  // The actions' texts and a built menu's titles in the current language.
  void Retranslate();
  void RetranslateMenu(QMenu& menu) const;

  // The language choices in menu order: Automatic, Japanese, English.
  QList<QAction*> Languages() const;

  // Makes the actions' shortcuts work in `window` while it is active; with
  // `onBettingPanel` false, the panel-only ones are left out.
  void AttachToWindow(QWidget& window, bool onBettingPanel) const;

  // The actions that carry a shortcut, in menu order.
  QList<QAction*> WithShortcuts() const;
  // Those of them that work in a window: all on the betting panel, the
  // panel-only ones left out elsewhere.
  QList<QAction*> ShortcutsOf(bool onBettingPanel) const;
  // True for the actions that work on the betting panel only.
  bool PanelOnly(const QAction* action) const;
};

}  // namespace galop
