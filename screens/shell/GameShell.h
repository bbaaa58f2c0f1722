// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>

#include "GameActions.h"
#include "Language.h"
#include "ShortcutMenu.h"

class QWidget;
class QMessageBox;

namespace galop {

class Game;
class InfoWindow;
class PlayerSettings;
class StatisticsWindow;
struct RaceRecord;
class SoundSwitch;

// What the game offers around its two screens: the context menu (right
// click, the Menu key, Shift+F10) and its shortcuts on both windows, the
// sound and true-odds switches, New game, Quit, and the help windows. It
// hooks onto the windows from outside and never moves, resizes or adds a
// control on the two screens. The windows around them get the same menu and
// shortcuts (New game aside, which is the panel's).
class GameShell : public QObject {
  Q_OBJECT

 public:
  // Call after game.Start(). The race screen gets its menu when the first
  // race makes it.
  GameShell(Game& game, SoundSwitch& sound, PlayerSettings& settings, QObject* parent = nullptr);
  ~GameShell() override;

  GameActions& Actions() { return actions_; }
  // The context menu of the betting panel or of the race screen.
  QMenu& PanelMenu() { return *panelMenu_; }
  QMenu& RaceMenu() { return *raceMenu_; }
  // The help windows, null until first asked for.
  InfoWindow* HowToPlayWindow() { return howToPlay_.get(); }
  InfoWindow* ShortcutsWindow() { return shortcuts_.get(); }
  InfoWindow* AboutWindow() { return about_.get(); }
  // The offer of a new game once the credit is gone, while it is up.
  QMessageBox* NewGameOffer() { return offer_; }

 private:
  void AttachToRaceScreen();
  // A window around the two screens: the game's menu and shortcuts there too.
  void Adopt(QWidget& window);
  bool IsAdopted(const QObject* window) const;
  // The menu that fits what is on screen now.
  QMenu& MenuNow();
  void OnPanelShown();
  void OfferNewGameIfBroke();
  void ShowReplayTitle();
  void PopUp(QMenu& menu, QPoint at);
  // A shortcut pressed while a menu is open: the menus go, and it acts.
  void ActFromMenu(QAction* action);
  // The race screen went away: a replay is marked as one only while it runs.
  void OnRaceHidden();
  void OpenMenuFromKeyboard();
  void AskForNewGame();
  void SetSound(bool on);
  void SetTrueOdds(bool on);
  void SetLanguage(LanguageChoice choice);
  // The menus and the open help windows in the current language.
  void Retranslate();
  void FillHelpWindows();
  void ShowHelpWindow(std::unique_ptr<InfoWindow>& window, const QString& name, QSize size);
  void ShowStatistics();
  void ReplayRace(const RaceRecord& race);

  Game& game_;
  SoundSwitch& sound_;
  PlayerSettings& settings_;
  GameActions actions_;
  std::unique_ptr<ShortcutMenu> panelMenu_;
  std::unique_ptr<ShortcutMenu> raceMenu_;
  std::unique_ptr<InfoWindow> howToPlay_;
  std::unique_ptr<InfoWindow> shortcuts_;
  std::unique_ptr<InfoWindow> about_;
  std::unique_ptr<StatisticsWindow> statistics_;
  bool raceAttached_ = false;
  QList<QWidget*> adopted_;
  // The race being replayed, while the race screen shows it.
  std::optional<int> replayOf_;
  QString raceTitle_;
  QMessageBox* offer_ = nullptr;
  bool offered_ = false;  // for this game's loss of its credit
};

}  // namespace galop
