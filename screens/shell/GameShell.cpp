// SPDX-License-Identifier: MIT
#include "GameShell.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

#include "BettingPanel.h"
#include "CardOddsWindow.h"
#include "Game.h"
#include "HelpTexts.h"
#include "InfoWindow.h"
#include "Language.h"
#include "NewGame.h"
#include "NewGameDialogs.h"
#include "PlayerSettings.h"
#include "ProgramIdentity.h"
#include "RaceScreen.h"
#include "SoundSwitch.h"
#include "StatisticsWindow.h"
#include "TrueOddsAdvisor.h"

namespace galop {

GameShell::GameShell(Game& game, SoundSwitch& sound, PlayerSettings& settings, QObject* parent)
    : QObject(parent), game_(game), sound_(sound), settings_(settings) {
  panelMenu_ = actions_.BuildMenu(true);
  raceMenu_ = actions_.BuildMenu(false);

  actions_.sound->setChecked(sound_.IsOn());
  actions_.trueOdds->setChecked(settings_.ShowTrueOdds());
  const QList<QAction*> languages = actions_.Languages();
  const LanguageChoice choices[] = {LanguageChoice::Automatic, LanguageChoice::Japanese,
                                    LanguageChoice::English};
  for (qsizetype i = 0; i < languages.size(); ++i) {
    const LanguageChoice choice = choices[i];
    languages[i]->setChecked(choice == ChosenLanguage());
    connect(languages[i], &QAction::triggered, this, [this, choice] { SetLanguage(choice); });
  }
  connect(actions_.newGame, &QAction::triggered, this, &GameShell::AskForNewGame);
  // The quit button's own path, whichever window is up.
  connect(actions_.quit, &QAction::triggered, this,
          [this] { game_.Panel().QuitButton()->click(); });
  connect(actions_.sound, &QAction::toggled, this, &GameShell::SetSound);
  connect(actions_.trueOdds, &QAction::toggled, this, &GameShell::SetTrueOdds);
  connect(actions_.howToPlay, &QAction::triggered, this,
          [this] { ShowHelpWindow(howToPlay_, QStringLiteral("howToPlay"), QSize(760, 700)); });
  connect(actions_.keyboardShortcuts, &QAction::triggered, this,
          [this] { ShowHelpWindow(shortcuts_, QStringLiteral("shortcuts"), QSize(520, 520)); });
  connect(actions_.about, &QAction::triggered, this,
          [this] { ShowHelpWindow(about_, QStringLiteral("about"), QSize(560, 600)); });
  connect(actions_.statistics, &QAction::triggered, this, &GameShell::ShowStatistics);
  // The card's odds window is made when first opened, and then joins the others.
  connect(actions_.cardOdds, &QAction::triggered, this, [this] {
    game_.ShowCardOdds();
    if (!IsAdopted(&game_.CardOdds())) Adopt(game_.CardOdds());
  });
  connect(actions_.replayLast, &QAction::triggered, this, [this] {
    if (game_.LastRace()) ReplayRace(*game_.LastRace());
  });
  // Nothing to replay before the first race.
  actions_.replayLast->setEnabled(game_.LastRace().has_value());
  game_.Advisor().SetShown(settings_.ShowTrueOdds());
  // The statistics follow each race kept and each new game.
  connect(&game_, &Game::raceKept, this, [this] {
    actions_.replayLast->setEnabled(game_.LastRace().has_value());
    if (!statistics_) return;
    statistics_->SetGame(game_.GameId());
    if (statistics_->isVisible()) statistics_->Refresh();
  });
  connect(actions_.openMenu, &QAction::triggered, this, &GameShell::OpenMenuFromKeyboard);
  // A shortcut pressed while a menu is open acts, and the menu goes.
  for (QAction* action : actions_.WithShortcuts())
    connect(action, &QAction::triggered, this, [this] {
      panelMenu_->close();
      raceMenu_->close();
    });

  for (ShortcutMenu* menu : {panelMenu_.get(), raceMenu_.get()}) {
    connect(menu, &ShortcutMenu::shortcutPressed, this, &GameShell::ActFromMenu);
    for (auto* sub : menu->findChildren<ShortcutMenu*>())
      connect(sub, &ShortcutMenu::shortcutPressed, this, &GameShell::ActFromMenu);
  }

  BettingPanel& panel = game_.Panel();
  actions_.AttachToWindow(panel, true);
  connect(&panel, &BettingPanel::shown, this, &GameShell::OnPanelShown, Qt::QueuedConnection);
  // Every window is told of a new language; the panel stands for the
  // shell's texts, which are told once.
  connect(&panel, &BettingPanel::languageChanged, this, &GameShell::Retranslate);
  panel.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&panel, &QWidget::customContextMenuRequested, this,
          [this, &panel](QPoint at) { PopUp(*panelMenu_, panel.mapToGlobal(at)); });
  // The race screen is made by the first race start, just before this runs.
  connect(&panel, &BettingPanel::startClicked, this, &GameShell::AttachToRaceScreen);
}

GameShell::~GameShell() = default;

void GameShell::Adopt(QWidget& window) {
  actions_.AttachToWindow(window, false);
  window.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&window, &QWidget::customContextMenuRequested, this,
          [this, &window](QPoint at) { PopUp(MenuNow(), window.mapToGlobal(at)); });
  adopted_ << &window;
}

bool GameShell::IsAdopted(const QObject* window) const {
  return std::find(adopted_.begin(), adopted_.end(), window) != adopted_.end();
}

QMenu& GameShell::MenuNow() {
  return game_.Panel().isVisible() ? *panelMenu_ : *raceMenu_;
}

// The panel back after a race: the windows the player keeps open beside it
// stay in front of it, and a game without credit is offered a new start.
void GameShell::OnPanelShown() {
  for (QWidget* window : std::as_const(adopted_))
    if (window->isVisible()) window->raise();
  OfferNewGameIfBroke();
}

// Offered once each time the credit is gone, never pressed on the player:
// No is the default, and the panel stays as it is either way.
void GameShell::OfferNewGameIfBroke() {
  const GameState& state = game_.State();
  const bool staked = std::any_of(state.Bet.begin(), state.Bet.end(), [](int s) { return s > 0; });
  if (state.Credit > 0 || staked) {
    offered_ = false;
    return;
  }
  if (offered_ || game_.Replaying() || !game_.Panel().isVisible()) return;
  offered_ = true;
  offer_ = NewGameDialogs::NewGameOffer(game_.Panel());
  connect(offer_, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) {
    if (offer_ != nullptr && offer_->buttonRole(button) == QMessageBox::YesRole) game_.NewGame();
  });
  connect(offer_, &QObject::destroyed, this, [this] { offer_ = nullptr; });
  offer_->open();
}

void GameShell::AttachToRaceScreen() {
  RaceScreen* race = game_.Race();
  if (raceAttached_ || race == nullptr) return;
  raceAttached_ = true;
  actions_.AttachToWindow(*race, false);
  race->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(race, &QWidget::customContextMenuRequested, this,
          [this, race](QPoint at) { PopUp(*raceMenu_, race->mapToGlobal(at)); });
  connect(race, &RaceScreen::hidden, this, &GameShell::OnRaceHidden);
  raceTitle_ = race->windowTitle();
}

void GameShell::ActFromMenu(QAction* action) {
  panelMenu_->close();
  raceMenu_->close();
  action->trigger();
}

void GameShell::OnRaceHidden() {
  if (!replayOf_) return;
  replayOf_.reset();
  game_.Race()->setWindowTitle(raceTitle_);
}

void GameShell::PopUp(QMenu& menu, QPoint at) {
  menu.popup(at);
}

// From the keyboard the menu opens at the focused control, or in the middle
// of the window.
void GameShell::OpenMenuFromKeyboard() {
  RaceScreen* race = game_.Race();
  const bool racing = race != nullptr && race->isVisible();
  QWidget* active = QApplication::activeWindow();
  QWidget& window = IsAdopted(active) ? *active
                    : racing          ? static_cast<QWidget&>(*race)
                                      : game_.Panel();
  QWidget* anchor = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QMenu& menu = MenuNow();
  PopUp(menu, anchor->mapToGlobal(anchor->rect().center()));
  // Its first entry chosen, as a keyboard player expects: a screen reader
  // then has the open menu and where its focus is. Chosen as the Down key
  // chooses it: setActiveAction would open the entry's submenu too.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &down);
}

void GameShell::AskForNewGame() {
  BettingPanel& panel = game_.Panel();
  if (!panel.isVisible()) return;
  if (!NewGameLosesProgress(game_.State())) {
    game_.NewGame();
    return;
  }
  if (panel.findChild<QMessageBox*>(QStringLiteral("newGameQuestion")) != nullptr) return;
  QMessageBox* question = NewGameDialogs::NewGameQuestion(panel);
  connect(question, &QMessageBox::accepted, this, [this] { game_.NewGame(); });
  question->open();
}

void GameShell::SetSound(bool on) {
  sound_.SetOn(on);
  settings_.SetSound(on);
}

void GameShell::SetTrueOdds(bool on) {
  if (!on) QToolTip::hideText();
  settings_.SetShowTrueOdds(on);
  game_.Advisor().SetShown(on);
}

void GameShell::SetLanguage(LanguageChoice choice) {
  settings_.SetLanguage(choice);
  // Every open window hears of it and changes its texts.
  ChooseLanguage(choice);
}

void GameShell::Retranslate() {
  actions_.Retranslate();
  actions_.RetranslateMenu(*panelMenu_);
  actions_.RetranslateMenu(*raceMenu_);
  FillHelpWindows();
  if (replayOf_) ShowReplayTitle();
}

void GameShell::ShowReplayTitle() {
  if (RaceScreen* race = game_.Race(); race != nullptr && replayOf_)
    race->setWindowTitle(tr("GALOP — replay of race %1").arg(*replayOf_));
}

void GameShell::FillHelpWindows() {
  if (howToPlay_) {
    howToPlay_->SetTitle(tr("How to play GALOP"));
    howToPlay_->SetSource(HelpTexts::HowToPlayPage());
  }
  if (shortcuts_) {
    shortcuts_->SetTitle(tr("GALOP keyboard shortcuts"));
    shortcuts_->SetTable(
        {HelpTexts::tr("Where"), HelpTexts::tr("Keys"), HelpTexts::tr("What they do")},
        HelpTexts::ShortcutRows(actions_));
  }
  if (about_) {
    about_->SetTitle(tr("About GALOP"));
    about_->SetHtml(HelpTexts::AboutHtml());
  }
}

// A help window is made when first asked for, under `name` (where its
// size and place are kept) and `size` the first time.
void GameShell::ShowHelpWindow(std::unique_ptr<InfoWindow>& window, const QString& name,
                               QSize size) {
  if (!window) {
    window = std::make_unique<InfoWindow>(name, size);
    Adopt(*window);
    FillHelpWindows();
  }
  window->Present();
}

void GameShell::ShowStatistics() {
  HistoryStore* history = game_.History();
  if (history == nullptr) return;
  if (!statistics_) {
    statistics_ = std::make_unique<StatisticsWindow>(*history);
    Adopt(*statistics_);
    statistics_->SetReplay([this](const RaceRecord& race) { ReplayRace(race); });
  }
  statistics_->SetGame(game_.GameId());
  statistics_->Refresh();
  statistics_->show();
  statistics_->raise();
  statistics_->activateWindow();
}

void GameShell::ReplayRace(const RaceRecord& race) {
  if (!game_.Replay(race)) return;
  // A replay before any race of this run makes the race screen.
  AttachToRaceScreen();
  // The picture is the original's to the pixel; the title says it is a replay.
  replayOf_ = race.raceNumber;
  ShowReplayTitle();
}

}  // namespace galop
