#include "GameShell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>

#include "BettingPanel.h"
#include "CardOddsWindow.h"
#include "Game.h"
#include "InfoWindow.h"
#include "Language.h"
#include "NewGame.h"
#include "PlayerSettings.h"
#include "ProgramIdentity.h"
#include "RaceScreen.h"
#include "SoundSwitch.h"
#include "StatisticsWindow.h"
#include "TrueOddsAdvisor.h"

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

QString Row(const QString& keys, const QString& what) {
  return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
      .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
}

QString KeysOf(const QAction& action) {
  QStringList keys;
  for (const QKeySequence& key : action.shortcuts()) keys << key.toString(QKeySequence::NativeText);
  return keys.join(GameShell::tr(" or "));
}

}  // namespace

GameShell::GameShell(Game& game, SoundSwitch& sound, PlayerSettings& settings, QObject* parent)
    : QObject(parent), game_(game), sound_(sound), settings_(settings) {
  InitHelpResources();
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
          [this] { game_.Panel().quitButton()->click(); });
  connect(actions_.sound, &QAction::toggled, this, &GameShell::SetSound);
  connect(actions_.trueOdds, &QAction::toggled, this, &GameShell::SetTrueOdds);
  connect(actions_.howToPlay, &QAction::triggered, this, &GameShell::ShowHowToPlay);
  connect(actions_.keyboardShortcuts, &QAction::triggered, this, &GameShell::ShowShortcuts);
  connect(actions_.about, &QAction::triggered, this, &GameShell::ShowAbout);
  connect(actions_.statistics, &QAction::triggered, this, &GameShell::ShowStatistics);
  connect(actions_.cardOdds, &QAction::triggered, &game_, &Game::ShowCardOdds);
  connect(actions_.replayLast, &QAction::triggered, this, [this] {
    if (game_.LastRace()) ReplayRace(*game_.LastRace());
  });
  game_.Advisor().SetShown(settings_.ShowTrueOdds());
  // The statistics follow each race kept and each new game.
  connect(&game_, &Game::raceKept, this, [this] {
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

  for (QMenu* menu : {panelMenu_.get(), raceMenu_.get()}) {
    menu->installEventFilter(this);
    for (QMenu* sub : menu->findChildren<QMenu*>()) sub->installEventFilter(this);
  }

  BettingPanel& panel = game_.Panel();
  actions_.AttachToWindow(panel, true);
  panel.installEventFilter(this);
  // The race screen is made by the first race start, just before this runs.
  connect(&panel, &BettingPanel::startClicked, this, &GameShell::AttachToRaceScreen);
}

GameShell::~GameShell() = default;

void GameShell::AttachToRaceScreen() {
  RaceScreen* race = game_.Race();
  if (raceAttached_ || race == nullptr) return;
  raceAttached_ = true;
  actions_.AttachToWindow(*race, false);
  race->installEventFilter(this);
}

bool GameShell::eventFilter(QObject* watched, QEvent* event) {
  // Every window is told of a new language; the panel's menu stands for the
  // shell's texts, which are told once.
  if (event->type() == QEvent::LanguageChange && watched == panelMenu_.get()) Retranslate();
  // An open menu takes the keyboard: its keys are the shortcuts' too.
  if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) != nullptr) {
    const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool onPanel = game_.Panel().isVisible();
    for (QAction* action : actions_.WithShortcuts()) {
      if (!action->shortcuts().contains(key) || (actions_.PanelOnly(action) && !onPanel)) continue;
      panelMenu_->close();
      raceMenu_->close();
      action->trigger();
      return true;
    }
  }
  if (event->type() == QEvent::ContextMenu) {
    const auto* request = static_cast<QContextMenuEvent*>(event);
    if (watched == &game_.Panel()) {
      PopUp(*panelMenu_, request->globalPos());
      return true;
    }
    if (watched == game_.Race()) {
      PopUp(*raceMenu_, request->globalPos());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void GameShell::PopUp(QMenu& menu, QPoint at) {
  menu.popup(at);
}

// From the keyboard the menu opens at the focused control, or in the middle
// of the window.
void GameShell::OpenMenuFromKeyboard() {
  RaceScreen* race = game_.Race();
  const bool racing = race != nullptr && race->isVisible();
  QWidget& window = racing ? static_cast<QWidget&>(*race) : game_.Panel();
  QWidget* anchor = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  PopUp(racing ? *raceMenu_ : *panelMenu_, anchor->mapToGlobal(anchor->rect().center()));
}

void GameShell::AskForNewGame() {
  BettingPanel& panel = game_.Panel();
  if (!panel.isVisible()) return;
  if (!NewGameLosesProgress(game_.State())) {
    game_.NewGame();
    return;
  }
  if (panel.findChild<QMessageBox*>(QStringLiteral("newGameQuestion")) != nullptr) return;
  auto* question =
      new QMessageBox(QMessageBox::Question, tr("New game"),
                      tr("Start a new game with 100 credits?"), QMessageBox::NoButton, &panel);
  question->setObjectName(QStringLiteral("newGameQuestion"));
  question->setInformativeText(tr("Your credit and the stakes on this card will be lost."));
  question->addButton(tr("&New game"), QMessageBox::AcceptRole);
  question->setDefaultButton(question->addButton(tr("&Keep playing"), QMessageBox::RejectRole));
  question->setAttribute(Qt::WA_DeleteOnClose);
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
}

void GameShell::FillHelpWindows() {
  if (howToPlay_) {
    howToPlay_->SetTitle(tr("How to play GALOP"));
    howToPlay_->SetSource(HowToPlayPage());
  }
  if (shortcuts_) {
    shortcuts_->SetTitle(tr("GALOP keyboard shortcuts"));
    shortcuts_->SetHtml(ShortcutsHtml());
  }
  if (about_) {
    about_->SetTitle(tr("About GALOP"));
    about_->SetHtml(AboutHtml());
  }
}

QUrl GameShell::HowToPlayPage() {
  return QUrl(CurrentLanguage() == ShownLanguage::Japanese
                  ? QStringLiteral("qrc:/help/how-to-play.ja.html")
                  : QStringLiteral("qrc:/help/how-to-play.html"));
}

void GameShell::ShowHowToPlay() {
  if (!howToPlay_) {
    howToPlay_ = std::make_unique<InfoWindow>(QSize(760, 720));
    FillHelpWindows();
  }
  howToPlay_->Present();
}

void GameShell::ShowShortcuts() {
  if (!shortcuts_) {
    shortcuts_ = std::make_unique<InfoWindow>(QSize(520, 460));
    FillHelpWindows();
  }
  shortcuts_->Present();
}

void GameShell::ShowAbout() {
  if (!about_) {
    about_ = std::make_unique<InfoWindow>(QSize(560, 600));
    FillHelpWindows();
  }
  about_->Present();
}

void GameShell::ShowStatistics() {
  HistoryStore* history = game_.History();
  if (history == nullptr) return;
  if (!statistics_) {
    statistics_ = std::make_unique<StatisticsWindow>(*history);
    statistics_->SetConfirm([this](const QString& question) {
      return QMessageBox::question(statistics_.get(), tr("Statistics"), question) ==
             QMessageBox::Yes;
    });
    statistics_->SetChooseFile([this] {
      return QFileDialog::getSaveFileName(statistics_.get(), tr("Export the history"),
                                          QStringLiteral("galop-history.csv"),
                                          tr("CSV files (*.csv)"));
    });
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
}

QString GameShell::ShortcutsHtml() const {
  QString rows;
  for (const QAction* action : actions_.WithShortcuts())
    rows += Row(KeysOf(*action), action->text().remove(u'&'));
  rows += Row(KeysOf(*actions_.openMenu), tr("Open the menu (or right-click anywhere)"));
  QString panelRows;
  panelRows += Row(tr("Tab, Shift+Tab"),
                   tr("Move through the bet buttons (from pair 6-7 back to win 1), then "
                      "start, quit and RESET"));
  panelRows += Row(tr("Space or Enter"), tr("Press the focused button"));
  return QStringLiteral(
             "<h2>%1</h2><table cellpadding=\"4\">%2</table>"
             "<h2>%3</h2><table cellpadding=\"4\">%4</table>"
             "<p>%5</p>")
      .arg(tr("Anywhere"), rows, tr("On the betting panel"), panelRows,
           tr("New game works on the betting panel only."));
}

QString GameShell::AboutHtml() {
  InitHelpResources();
  const QString licence = ResourceText(QStringLiteral(":/help/LICENSE"));
  return QStringLiteral(
             "<h1>GALOP</h1><p>%1</p><p><b>%2</b></p>"
             "<h3>%3</h3><pre>%4</pre>"
             "<h3>%5</h3><p>%6</p>"
             "<h3>%7</h3><p><a href=\"%8\">%8</a></p>")
      .arg(tr("A horse-race betting game: seven horses, win and pair bets."),
           tr("Version %1").arg(QStringLiteral(GALOP_VERSION)), tr("Licence"),
           licence.toHtmlEscaped(), tr("Fonts"),
           tr("The betting panel is set in IPA PGothic, under the IPA Font License "
              "Agreement v1.0 (Debian package fonts-ipafont-gothic). The places and "
              "banners of the race screen are drawn from pictures made with IPA "
              "PMincho, under the same licence. Where IPA PGothic is missing, another "
              "Japanese sans-serif face of the system stands in, under its own licence."),
           tr("Report a problem"), kReportProblemsAt);
}

}  // namespace galop
