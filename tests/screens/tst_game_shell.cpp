// SPDX-License-Identifier: MIT
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "BettingPanel.h"
#include "CardOddsModel.h"
#include "CardOddsWindow.h"
#include "CardSeededRandom.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "GameShell.h"
#include "HistoryNoticeBox.h"
#include "HistoryStore.h"
#include "InfoWindow.h"
#include "Language.h"
#include "PanelFont.h"
#include "PlayerSettings.h"
#include "RaceScreen.h"
#include "RacesKeptAtOnce.h"
#include "SoundSwitch.h"

using galop::Game;
using galop::GameShell;
using galop::test::FakeSoundService;

namespace {

constexpr int kWaitMs = 20000;
const QString kFanfare = QStringLiteral("trumpet.wav");
const QString kLoop = QStringLiteral("loop:hizume.wav");

// A whole game with its shell, the sound going to a fake; races run fast.
struct Played {
  Played() : sound(fake) {
    fake.lengths[kFanfare] = std::chrono::milliseconds(300);
    game.Start();
    shell = std::make_unique<GameShell>(game, sound, settings);
  }
  galop::BettingPanel& Panel() { return game.Panel(); }

  // Starts a race whose clock runs every millisecond once the fanfare ends.
  galop::RaceScreen& StartRace() {
    QTest::mouseClick(Panel().StartButton(), Qt::LeftButton);
    galop::RaceScreen& race = *game.Race();
    race.SetRaceTickInterval(1);
    return race;
  }

  galop::CardSeededRandom rnd{1};
  FakeSoundService fake;
  galop::SoundSwitch sound;
  galop::PlayerSettings settings;
  Game game{rnd, sound};
  std::unique_ptr<GameShell> shell;
};

bool Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// The submenus from `menu` down to the one that holds `action`; empty when
// none does.
QList<QMenu*> MenusLeadingTo(QMenu& menu, QAction* action) {
  for (QAction* entry : menu.actions()) {
    QMenu* sub = entry->menu();
    if (sub == nullptr) continue;
    if (sub->actions().contains(action)) return {sub};
    QList<QMenu*> deeper = MenusLeadingTo(*sub, action);
    if (!deeper.isEmpty()) return QList<QMenu*>{sub} + deeper;
  }
  return {};
}

// The submenu of `menu` that holds `action`, or null.
QMenu* SubmenuHolding(QMenu& menu, QAction* action) {
  const QList<QMenu*> path = MenusLeadingTo(menu, action);
  return path.size() == 1 ? path.first() : nullptr;
}

// Moves the pointer over `widget` from where it is to `to` (the widget's
// own coordinates) in steps, as a hand moves a mouse. `pointer` is where it
// is, on the screen, and becomes `to`. A menu takes an entry only from a
// pointer that has moved over it since the menu opened: a release where the
// menu came up is the end of the click that opened it.
void MovePointer(QWidget& widget, QPoint& pointer, QPoint to) {
  constexpr int kSteps = 8;
  const QPoint from = widget.mapFromGlobal(pointer);
  for (int step = 1; step <= kSteps; ++step)
    QTest::mouseMove(&widget, from + (to - from) * step / kSteps);
  pointer = widget.mapToGlobal(to);
}

// Moves the pointer onto a control of the window and right-clicks it, then
// moves it along the submenus on the way, opening them, onto the action's
// entry, and clicks it, as a player would.
bool ChooseFromMenu(QWidget& control, QMenu& menu, QAction* action) {
  const QPoint onControl(5, 5);
  QPoint pointer = control.mapToGlobal(QPoint(1, 1));
  MovePointer(control, pointer, onControl);
  QContextMenuEvent request(QContextMenuEvent::Mouse, onControl, pointer);
  QApplication::sendEvent(&control, &request);
  if (!menu.isVisible()) return false;
  const QList<QMenu*> path = MenusLeadingTo(menu, action);
  if (path.isEmpty()) return false;
  QMenu* open = &menu;
  for (QMenu* sub : path) {
    const QRect entry = open->actionGeometry(sub->menuAction());
    MovePointer(*open, pointer, entry.center());
    open->setActiveAction(sub->menuAction());
    sub->popup(open->mapToGlobal(entry.topRight()));
    if (!QTest::qWaitForWindowExposed(sub)) return false;
    // Along the entry to the submenu beside it.
    MovePointer(*open, pointer, QPoint(entry.right(), entry.center().y()));
    open = sub;
  }
  const QPoint target = open->actionGeometry(action).center();
  MovePointer(*open, pointer, target);
  QTest::mouseClick(open, Qt::LeftButton, {}, target);
  return true;
}

// Runs the race just started at full speed to its result, then brings the
// panel back as the return timer would.
bool RunAndReturn(Game& game) {
  galop::RaceScreen* race = game.Race();
  if (race == nullptr) return false;
  QSignalSpy settled(race, &galop::RaceScreen::raceSettled);
  race->SetRaceTickInterval(1);
  if (!settled.wait(kWaitMs)) return false;
  race->ReturnTimerTick();
  return game.Panel().isVisible();
}

QMessageBox* NewGameQuestion(galop::BettingPanel& panel) {
  return panel.findChild<QMessageBox*>(QStringLiteral("newGameQuestion"));
}

}  // namespace

// The menu, shortcuts, switches and help around the two screens, on the
// real windows of a running game.
class GameShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The player's own settings stay out of it.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    galop::InstallPanelFontSubstitutes();
    // The game as a Japanese desktop sees it; tests of the other language
    // choose it and come back.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  void cleanup() {
    if (galop::ChosenLanguage() != galop::LanguageChoice::Japanese)
      galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  void everyActionByMenuAndByShortcut_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("onRaceScreen");
    const struct {
      const char* name;
      bool onRace;
    } kCases[] = {{"newGame", false},   {"quit", false},     {"quit", true},
                  {"sound", false},     {"sound", true},     {"trueOdds", false},
                  {"howToPlay", false}, {"howToPlay", true}, {"keyboardShortcuts", false},
                  {"about", true}};
    for (const auto& c : kCases)
      for (bool fromMenu : {true, false})
        QTest::newRow(qPrintable(
            QStringLiteral("%1 by %2 on %3")
                .arg(c.name, fromMenu ? "menu" : "shortcut", c.onRace ? "race" : "panel")))
            << QString::fromLatin1(c.name) << fromMenu << c.onRace;
  }

  void everyActionByMenuAndByShortcut() {
    QFETCH(QString, action);
    QFETCH(bool, fromMenu);
    QFETCH(bool, onRaceScreen);
    Played play;
    QAction* chosen = play.shell->Actions().findChild<QAction*>(action);
    QVERIFY(chosen != nullptr);
    if (!fromMenu && chosen->shortcuts().isEmpty()) QSKIP("reached from the menu only");
    QVERIFY(QTest::qWaitForWindowExposed(&play.Panel()));
    QWidget* window = &play.Panel();
    QMenu* menu = &play.shell->PanelMenu();
    if (onRaceScreen) {
      window = &play.StartRace();
      menu = &play.shell->RaceMenu();
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QVERIFY(Activate(*window));

    // What each action is seen to do.
    QSignalSpy ended(&play.game, &Game::ended);
    const auto seedBefore = play.game.State().CardSeed;
    const bool soundBefore = play.sound.IsOn();
    const bool oddsBefore = play.settings.ShowTrueOdds();
    const std::map<QString, std::function<bool()>> done = {
        {"newGame", [&] { return play.game.State().CardSeed != seedBefore; }},
        {"quit", [&] { return ended.count() == 1; }},
        {"sound", [&] { return play.sound.IsOn() != soundBefore; }},
        {"trueOdds", [&] { return play.settings.ShowTrueOdds() != oddsBefore; }},
        {"howToPlay",
         [&] {
           return play.shell->HowToPlayWindow() && play.shell->HowToPlayWindow()->isVisible();
         }},
        {"keyboardShortcuts",
         [&] {
           return play.shell->ShortcutsWindow() && play.shell->ShortcutsWindow()->isVisible();
         }},
        {"about",
         [&] { return play.shell->AboutWindow() && play.shell->AboutWindow()->isVisible(); }},
    };
    const auto& isDone = done.at(action);
    QVERIFY(!isDone());

    if (fromMenu) {
      // From any control of the window: the request comes up to the window.
      QWidget* control = onRaceScreen ? static_cast<QWidget*>(play.game.Race()->BannerSurface())
                                      : play.Panel().OddsLabel(3);
      QVERIFY(ChooseFromMenu(*control, *menu, chosen));
    } else {
      const QKeySequence key = chosen->shortcuts().constFirst();
      QTest::keySequence(window, key);
    }
    QTRY_VERIFY_WITH_TIMEOUT(isDone(), kWaitMs);
  }

  // The windows around the two screens answer the game's menu and keys as
  // the screens do: a right click on their tables or text, and the
  // shortcuts while they are in front.
  void theOtherWindowsHaveTheMenuAndKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fromMenu");
    for (const char* window : {"statistics", "cardOdds", "howToPlay"})
      for (bool fromMenu : {true, false})
        QTest::addRow("%s by %s", window, fromMenu ? "menu" : "shortcut")
            << QString::fromLatin1(window) << fromMenu;
  }

  void theOtherWindowsHaveTheMenuAndKeys() {
    QFETCH(QString, window);
    QFETCH(bool, fromMenu);
    QTemporaryDir dir;
    galop::HistoryStore history(dir.filePath(QStringLiteral("history.sqlite")));
    Played play;
    galop::test::KeepRacesAtOnce(play.game, history);
    play.shell->Actions().findChild<QAction*>(window)->trigger();
    QWidget* shown = QApplication::activeWindow();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != &play.Panel() && qobject_cast<QMenu*>(top) == nullptr)
        shown = top;
    QVERIFY(shown != nullptr && shown != &play.Panel());
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(Activate(*shown));
    // The control a player would click on: the window's table or text.
    QWidget* control = nullptr;
    if (auto* area = shown->findChild<QAbstractScrollArea*>()) control = area->viewport();
    QVERIFY(control != nullptr);

    QAction* sound = play.shell->Actions().sound;
    const bool before = play.sound.IsOn();
    if (fromMenu)
      QVERIFY(ChooseFromMenu(*control, play.shell->PanelMenu(), sound));
    else
      QTest::keySequence(shown, sound->shortcuts().constFirst());
    QTRY_COMPARE_WITH_TIMEOUT(play.sound.IsOn(), !before, kWaitMs);
  }

  // New game is the betting panel's alone: the race screen's menu and keys
  // leave the race alone.
  void newGameIsNotOnTheRaceScreen() {
    Played play;
    galop::RaceScreen& race = play.StartRace();
    QVERIFY(QTest::qWaitForWindowExposed(&race));
    QVERIFY(Activate(race));
    QVERIFY(SubmenuHolding(play.shell->RaceMenu(), play.shell->Actions().newGame) == nullptr);
    const int raceNumber = play.game.State().RaceNumber;
    const auto seed = play.game.State().CardSeed;
    QTest::keySequence(&race, QKeySequence::New);
    QCoreApplication::processEvents();
    QCOMPARE(play.game.State().RaceNumber, raceNumber);
    QCOMPARE(play.game.State().CardSeed, seed);
    QVERIFY(race.isVisible());
  }

  // With the menu open the shortcuts still act, and the menu goes.
  void shortcutsWorkWhileTheMenuIsOpen() {
    Played play;
    QVERIFY(QTest::qWaitForWindowExposed(&play.Panel()));
    QVERIFY(Activate(play.Panel()));
    QTest::keyClick(&play.Panel(), Qt::Key_Menu);
    QMenu& menu = play.shell->PanelMenu();
    QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), kWaitMs);
    // Opened from the keyboard, its first entry is chosen, and only chosen.
    QCOMPARE(menu.activeAction(), menu.actions().constFirst());
    // A submenu opened with the choice would be up before the menu is seen.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(!menu.actions().constFirst()->menu()->isVisible());
    QVERIFY(play.sound.IsOn());
    QTest::keyClick(&menu, Qt::Key_M);
    QTRY_VERIFY_WITH_TIMEOUT(!play.sound.IsOn(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), kWaitMs);

    QTest::keyClick(&play.Panel(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), kWaitMs);
    QSignalSpy ended(&play.game, &Game::ended);
    QTest::keyClick(&menu, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
  }

  // A notice of the history, up as the program shows it, takes no control
  // from the player: Ctrl+Q and the quit button, reaching the panel as the
  // window system hands them on (where a modal box would stop them), end
  // the game at once.
  void aHistoryNoticeLeavesQuitToThePlayer_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+Q") << true;
    QTest::newRow("quit button") << false;
  }
  void aHistoryNoticeLeavesQuitToThePlayer() {
    QFETCH(bool, byKey);
    Played play;
    QVERIFY(QTest::qWaitForWindowExposed(&play.Panel()));
    QVERIFY(Activate(play.Panel()));
    QPointer<QMessageBox> box = galop::ShowHistoryNotice({galop::HistoryNotice::Kind::WritesHeld,
                                                          QStringLiteral("/nowhere/history.sqlite"),
                                                          galop::HistoryProblem::Busy});
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto closeBox = qScopeGuard([&] {
      if (box) box->close();
    });
    // The player goes back to the panel, as a click on it would.
    QVERIFY(Activate(play.Panel()));
    QSignalSpy ended(&play.game, &Game::ended);
    QWindow* panel = play.Panel().windowHandle();
    QVERIFY(panel);
    if (byKey) {
      QTest::keyClick(panel, Qt::Key_Q, Qt::ControlModifier);
    } else {
      const QPushButton& quit = *play.Panel().QuitButton();
      QTest::mouseClick(panel, Qt::LeftButton, {}, quit.mapTo(&play.Panel(), quit.rect().center()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
    QVERIFY(box && box->isVisible());
  }

  // The panel's own keys are untouched: Space and Enter still stake on the
  // focused button, and the letter keys of the menu do not.
  void thePanelKeysStayAsTheyWere() {
    Played play;
    auto& panel = play.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(Activate(panel));
    panel.BetButton(28)->setFocus();
    QTest::keyClick(panel.BetButton(28), Qt::Key_Space);
    QTest::keyClick(panel.BetButton(28), Qt::Key_Return);
    QCOMPARE(panel.BetButton(28)->text(), QStringLiteral("20"));
    QTest::keyClick(panel.BetButton(28), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel.BetButton(27));
  }

  // New game asks when something would be lost; No keeps the game as it
  // is, Yes starts over with 100 credits, race 1 and a fresh card.
  void newGameAsksThenStartsOver() {
    Played play;
    auto& panel = play.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(Activate(panel));

    // Nothing to lose: no question.
    play.shell->Actions().newGame->trigger();
    QVERIFY(NewGameQuestion(panel) == nullptr);

    // A race played and a stake down.
    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);
    galop::RaceScreen& race = play.StartRace();
    QSignalSpy settled(&race, &galop::RaceScreen::raceSettled);
    QVERIFY(settled.wait(kWaitMs));
    race.ReturnTimerTick();
    QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), kWaitMs);
    QVERIFY(Activate(panel));
    QTest::mouseClick(panel.BetButton(5), Qt::LeftButton);
    const galop::GameState before = play.game.State();
    QCOMPARE(before.RaceNumber, 2);

    QTest::keySequence(&panel, QKeySequence::New);
    QMessageBox* question = NewGameQuestion(panel);
    QVERIFY(question != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(question->isVisible(), kWaitMs);
    QTest::mouseClick(question->buttons().at(1), Qt::LeftButton);  // keep playing
    QTRY_VERIFY_WITH_TIMEOUT(NewGameQuestion(panel) == nullptr, kWaitMs);
    QCOMPARE(play.game.State().Credit, before.Credit);
    QCOMPARE(play.game.State().RaceNumber, 2);
    QCOMPARE(play.game.State().Bet[5], 10);
    QCOMPARE(play.game.State().CardSeed, before.CardSeed);

    QVERIFY(Activate(panel));
    QTest::keySequence(&panel, QKeySequence::New);
    question = NewGameQuestion(panel);
    QVERIFY(question != nullptr);
    QCOMPARE(question->buttons().at(0)->text(), QString::fromUtf8("新しいゲーム(&N)"));
    QTest::mouseClick(question->buttons().at(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(play.game.State().RaceNumber, 1, kWaitMs);
    QCOMPARE(play.game.State().Credit, 100);
    QCOMPARE(play.game.State().Bet[5], 0);
    QVERIFY(play.game.State().CardSeed != before.CardSeed);
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral(" 100"));
    QVERIFY(panel.BetButton(5)->text().isEmpty());
    QCOMPARE(panel.StartButton()->text(), QString::fromUtf8("第  1 レース　スタート"));
  }

  // Sound off and on again at each moment of a race, through the menu's
  // switch: off silences at once, the race keeps its pace (the fanfare
  // still holds the clock), and on again mid-race brings the hoof-beats back.
  void soundOffAndOnAtEachPhase_data() {
    QTest::addColumn<QString>("phase");
    for (const char* phase : {"panel", "fanfare", "mid-race", "result"})
      QTest::newRow(phase) << QString::fromLatin1(phase);
  }

  void soundOffAndOnAtEachPhase() {
    QFETCH(QString, phase);
    Played play;
    QAction* sound = play.shell->Actions().sound;
    QVERIFY(QTest::qWaitForWindowExposed(&play.Panel()));
    QTRY_VERIFY_WITH_TIMEOUT(play.fake.lengthsAsked.contains(kFanfare), kWaitMs);

    if (phase == "panel") {
      sound->toggle();
      galop::RaceScreen& race = play.StartRace();
      QVERIFY(race.FanfareHolding());  // the clock waits for the unheard fanfare
      QSignalSpy started(&race, &galop::RaceScreen::raceStarted);
      QVERIFY(started.wait(kWaitMs));
      QVERIFY(!play.fake.calls.contains(QStringLiteral("once:trumpet.wav")));
      QVERIFY(!play.fake.calls.contains(kLoop));
      sound->toggle();  // on mid-race: the hoof-beats come in
      QCOMPARE(play.fake.calls.last(), kLoop);
      return;
    }
    galop::RaceScreen& race = play.StartRace();
    QSignalSpy started(&race, &galop::RaceScreen::raceStarted);
    QSignalSpy settled(&race, &galop::RaceScreen::raceSettled);
    if (phase == "fanfare") {
      QVERIFY(race.FanfareHolding());
      sound->toggle();
      QCOMPARE(play.fake.calls.last(), QStringLiteral("stop"));
      QVERIFY(race.FanfareHolding());
      sound->toggle();  // on again: the fanfare is not picked up half-way
      QCOMPARE(play.fake.calls.last(), QStringLiteral("stop"));
      QVERIFY(started.wait(kWaitMs));
      QCOMPARE(play.fake.calls.last(), kLoop);  // the hoof-beats at the race start
    } else if (phase == "mid-race") {
      QVERIFY(started.wait(kWaitMs));
      QCOMPARE(play.fake.calls.last(), kLoop);
      sound->toggle();
      QCOMPARE(play.fake.calls.last(), QStringLiteral("stop"));
      sound->toggle();
      QCOMPARE(play.fake.calls.last(), kLoop);
      QVERIFY(settled.wait(kWaitMs));
      QCOMPARE(play.fake.calls.last(), QStringLiteral("stop"));
    } else {  // result
      QVERIFY(settled.wait(kWaitMs));
      const QStringList heard = play.fake.calls;
      sound->toggle();
      sound->toggle();
      QCOMPARE(play.fake.calls.mid(heard.size()), QStringList{QStringLiteral("stop")});
      QVERIFY(race.isVisible());  // the result still waits its ten seconds
    }
    QVERIFY(settled.count() == 1 || settled.wait(kWaitMs));
    QCOMPARE(play.game.State().RaceTick, galop::kEndTick);
  }

  // Switched off, the bets' true odds are nowhere to be met; on, they are back.
  void trueOddsTooltipsFollowTheSwitch() {
    Played play;
    auto& panel = play.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QPushButton* bet = panel.BetButton(0);
    QTRY_VERIFY_WITH_TIMEOUT(!bet->toolTip().isEmpty(), kWaitMs);
    const auto hover = [&] {
      QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), bet->mapToGlobal(QPoint(3, 3)));
      QApplication::sendEvent(bet, &help);
    };
    // No tooltip left up from before.
    QToolTip::hideText();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kWaitMs);
    const auto showsTheBet = [&] {
      return QToolTip::isVisible() && QToolTip::text() == bet->toolTip();
    };
    QLabel* odds = panel.OddsLabel(0);
    QTableView* cardOdds = play.game.CardOdds().View();
    const QString figures = bet->toolTip();
    // Whatever the eye or a screen reader meets follows the one switch: the
    // tooltips, the accessible descriptions and the card's odds window.
    const auto figuresShown = [&] {
      return bet->toolTip() == figures && odds->toolTip() == figures &&
             bet->accessibleDescription().contains(figures) &&
             odds->accessibleDescription().contains(figures) &&
             cardOdds->model()->columnCount() == galop::CardOddsModel::kColumns;
    };
    const auto figuresHidden = [&] {
      return bet->toolTip().isEmpty() && odds->toolTip().isEmpty() &&
             !bet->accessibleDescription().contains(figures) &&
             odds->accessibleDescription() == odds->text().trimmed() &&
             cardOdds->model()->columnCount() == galop::CardOddsModel::kChance;
    };
    QVERIFY(figuresShown());
    play.shell->Actions().trueOdds->setChecked(false);
    QVERIFY(figuresHidden());
    hover();
    QVERIFY(!showsTheBet());
    // A stake rewrites the button's description; the figures stay away.
    QTest::mouseClick(bet, Qt::LeftButton);
    QVERIFY(figuresHidden());
    play.shell->Actions().trueOdds->setChecked(true);
    QVERIFY(figuresShown());
    hover();
    QTRY_VERIFY_WITH_TIMEOUT(showsTheBet(), kWaitMs);
    play.shell->Actions().trueOdds->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kWaitMs);
  }

  // Every entry of both menus reads out a name.
  void everyEntryHasAnAccessibleName() {
    Played play;
    for (QMenu* menu : {&play.shell->PanelMenu(), &play.shell->RaceMenu()}) {
      QVERIFY(!menu->accessibleName().isEmpty());
      for (QAction* group : menu->actions()) {
        QMenu* sub = group->menu();
        QVERIFY(sub != nullptr);
        QVERIFY(!sub->accessibleName().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(sub);
        QVERIFY(face != nullptr);
        QCOMPARE(face->childCount(), sub->actions().size());
        for (int i = 0; i < face->childCount(); ++i)
          QCOMPARE(face->child(i)->text(QAccessible::Name),
                   sub->actions().at(i)->text().remove(u'&'));
      }
    }
    for (QAction* action : play.shell->Actions().findChildren<QAction*>())
      QVERIFY2(!action->text().remove(u'&').isEmpty() && !action->toolTip().isEmpty(),
               qPrintable(action->objectName()));
  }

  // The shell adds nothing to the windows that shows: the panel paints the
  // same pixels and keeps the same controls.
  void thePanelLooksTheSame() {
    galop::CardSeededRandom rnd(3);
    FakeSoundService fake;
    galop::SoundSwitch sound(fake);
    galop::PlayerSettings settings;
    Game game(rnd, sound);
    game.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&game.Panel()));
    const QImage before = game.Panel().grab().toImage();
    const auto controls = game.Panel().findChildren<QWidget*>().size();
    GameShell shell(game, sound, settings);
    QCOMPARE(game.Panel().grab().toImage(), before);
    QCOMPARE(game.Panel().findChildren<QWidget*>().size(), controls);
  }

  // The help windows say what they must, in either language.
  void helpWindowsHoldTheirText_data() {
    QTest::addColumn<galop::LanguageChoice>("language");
    QTest::addColumn<QStringList>("howTo");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("about");
    QTest::newRow("English")
        << galop::LanguageChoice::English
        << QStringList{"a win label of 4 pays 3",
                       "a pair of 9 pays 9",
                       "RESET",
                       "Ten seconds later",
                       "tooltip",
                       "Shift+F10",
                       "Settings ▸ Language",
                       "Statistics",
                       "This card's odds",
                       "Replay last race",
                       "Keyboard shortcuts",
                       "Ctrl+H",
                       "F3",
                       "horse 1 runs in the top lane"}
        << QStringList{"Ctrl+N",         "Ctrl+Q",   "F1",        "M",     "T",
                       "Ctrl+H",         "F3",       "Shift+F10", "Menu",  "Tab",
                       "Space or Enter", "Anywhere", "Esc",       "Ctrl+W"}
        << QStringList{"GALOP", "Version " GALOP_TEST_VERSION, "MIT License", "IPA Font License",
                       "README"};
    QTest::newRow("Japanese") << galop::LanguageChoice::Japanese
                              << QStringList{"単勝の表示が 4 なら、1 につき 3",
                                             "連勝の 9 なら、1 につき 9",
                                             "RESET",
                                             "10 秒後",
                                             "ツールチップ",
                                             "Shift+F10",
                                             "設定 ▸ 言語",
                                             "成績",
                                             "このカードのオッズ",
                                             "前のレースを再生",
                                             "キーボードショートカット",
                                             "Ctrl+H",
                                             "F3",
                                             "いちばん上のコースが 1 番の馬"}
                              << QStringList{"Ctrl+N",
                                             "Ctrl+Q",
                                             "F1",
                                             "M",
                                             "T",
                                             "Ctrl+H",
                                             "F3",
                                             "Shift+F10",
                                             "Menu",
                                             "Tab",
                                             "Space または Enter",
                                             "どこでも",
                                             "Esc",
                                             "Ctrl+W"}
                              << QStringList{"GALOP", "バージョン " GALOP_TEST_VERSION,
                                             "MIT License", "IPA フォントライセンス", "README"};
  }

  void helpWindowsHoldTheirText() {
    QFETCH(galop::LanguageChoice, language);
    QFETCH(QStringList, howTo);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, about);
    galop::ChooseLanguage(language);
    Played play;
    play.shell->Actions().howToPlay->trigger();
    QTextBrowser* page = play.shell->HowToPlayWindow()->Browser();
    const QString howToText = page->toPlainText();
    for (const QString& words : howTo) QVERIFY2(howToText.contains(words), qPrintable(words));
    // Every picture the page shows is there, and shows the screens in the
    // page's own language.
    const QString source = page->toHtml();
    static const QRegularExpression kPicture(QStringLiteral("<img[^>]* src=\"([^\"]+)\""));
    int pictures = 0;
    for (auto it = kPicture.globalMatch(source); it.hasNext(); ++pictures) {
      const QString picture = it.next().captured(1);
      const QVariant image = page->document()->resource(QTextDocument::ImageResource,
                                                        page->source().resolved(QUrl(picture)));
      QVERIFY2(!image.value<QImage>().isNull() || !image.value<QPixmap>().isNull() ||
                   !image.toByteArray().isEmpty(),
               qPrintable(picture));
      QVERIFY2(
          picture.contains(QStringLiteral("-en.")) == (language == galop::LanguageChoice::English),
          qPrintable(picture));
    }
    QVERIFY(pictures >= 3);
    // Each picture is told in words too: its description is in the text a
    // screen reader reads, not only the character that stands for it.
    QFile file(QStringLiteral(":") + page->source().path());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    static const QRegularExpression kAlt(QStringLiteral("<img[^>]* alt=\"([^\"]+)\""));
    int described = 0;
    for (auto it = kAlt.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext(); ++described) {
      const QString words = it.next().captured(1);
      QVERIFY2(howToText.contains(words), qPrintable(words));
    }
    QCOMPARE(described, pictures);

    play.shell->Actions().keyboardShortcuts->trigger();
    // A table to a screen reader: where, keys and what, a row each.
    const QTableWidget* table = play.shell->ShortcutsWindow()->Table();
    QVERIFY(table != nullptr && table->isVisible());
    QAccessibleInterface* shortcuts =
        QAccessible::queryAccessibleInterface(const_cast<QTableWidget*>(table));
    QVERIFY(shortcuts->tableInterface() != nullptr);
    QCOMPARE(shortcuts->tableInterface()->columnCount(), 3);
    QCOMPARE(shortcuts->tableInterface()->rowCount(), table->rowCount());
    QString keysText;
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column < 3; ++column) {
        QVERIFY2(!table->item(row, column)->text().isEmpty(), qPrintable(keysText));
        keysText += table->item(row, column)->text() + u'\t';
      }
      keysText += u'\n';
    }
    for (const QString& key : keys) QVERIFY2(keysText.contains(key), qPrintable(key));
    // New game is the panel's: listed under it, not under "anywhere".
    const qsizetype panelPart = keysText.indexOf(language == galop::LanguageChoice::English
                                                     ? QStringLiteral("On the betting panel")
                                                     : QString::fromUtf8("投票パネルで"));
    QVERIFY(panelPart > 0);
    QVERIFY(keysText.indexOf(QStringLiteral("Ctrl+N")) > panelPart);
    // Rows read as prose: no menu mnemonics such as "(N)".
    QVERIFY2(!keysText.contains(QRegularExpression(QStringLiteral("\\(&?\\w\\)"))),
             qPrintable(keysText));

    play.shell->Actions().about->trigger();
    galop::InfoWindow& aboutWindow = *play.shell->AboutWindow();
    const QString aboutText = aboutWindow.Browser()->toPlainText();
    for (const QString& words : about) QVERIFY2(aboutText.contains(words), qPrintable(words));
    QVERIFY(!aboutText.contains(QStringLiteral("example.org")));
    // The licence wraps: nothing to scroll sideways.
    QVERIFY(QTest::qWaitForWindowExposed(&aboutWindow));
    QTRY_COMPARE_WITH_TIMEOUT(aboutWindow.Browser()->horizontalScrollBar()->maximum(), 0, kWaitMs);
  }

  // Replay last race can do nothing before a race; a replay says so in the
  // race screen's title only while it runs.
  void replayIsOfferedAndMarkedOnlyWhenThereIsOne() {
    galop::ChooseLanguage(galop::LanguageChoice::English);
    QTemporaryDir dir;
    galop::HistoryStore history(dir.filePath(QStringLiteral("history.sqlite")));
    Played play;
    galop::test::KeepRacesAtOnce(play.game, history);
    QAction* replay = play.shell->Actions().replayLast;
    QVERIFY(!replay->isEnabled());
    play.StartRace();
    QVERIFY(RunAndReturn(play.game));
    QVERIFY(replay->isEnabled());
    const QString title = play.game.Race()->windowTitle();

    replay->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(play.game.Race()->isVisible(), kWaitMs);
    QCOMPARE(play.game.Race()->windowTitle(), QStringLiteral("GALOP — replay of race 1"));
    QVERIFY(RunAndReturn(play.game));
    QCOMPARE(play.game.Race()->windowTitle(), title);
  }

  // A game whose credit is gone, with nothing staked, is offered a new one,
  // once; the offer defaults to No, and No leaves the game as it is.
  void aBrokeGameIsOfferedANewOneOnce() {
    Played play;
    play.game.State().Credit = 0;
    play.StartRace();
    QVERIFY(RunAndReturn(play.game));
    QTRY_VERIFY_WITH_TIMEOUT(play.shell->NewGameOffer() != nullptr, kWaitMs);
    QMessageBox* offer = play.shell->NewGameOffer();
    QVERIFY(QTest::qWaitForWindowExposed(offer));
    QCOMPARE(offer->buttonRole(offer->defaultButton()), QMessageBox::NoRole);
    const int raceNumber = play.game.State().RaceNumber;
    QTest::keyClick(offer, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(play.shell->NewGameOffer() == nullptr, kWaitMs);
    QCOMPARE(play.game.State().RaceNumber, raceNumber);
    QCOMPARE(play.game.State().Credit, std::int64_t{0});

    play.StartRace();
    QVERIFY(RunAndReturn(play.game));
    // Whatever the panel's return was to set off has run by then.
    bool settled = false;
    QTimer::singleShot(0, [&settled] { settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    QVERIFY(play.shell->NewGameOffer() == nullptr);
  }

  // A language chosen from either window's menu is kept, and everything on
  // show changes at once: the panel's captions, the menus and an open help
  // window. Choosing Japanese brings the game back as it was made.
  void languageFromTheMenuChangesEverythingAtOnce_data() {
    QTest::addColumn<bool>("onRaceScreen");
    QTest::newRow("from the panel") << false;
    QTest::newRow("from the race screen") << true;
  }

  void languageFromTheMenuChangesEverythingAtOnce() {
    QFETCH(bool, onRaceScreen);
    Played play;
    galop::GameActions& actions = play.shell->Actions();
    actions.trueOdds->setChecked(true);  // whatever an earlier test left saved
    QVERIFY(actions.languageJapanese->isChecked());
    QVERIFY(QTest::qWaitForWindowExposed(&play.Panel()));
    const QString japaneseQuit = QString::fromUtf8("レースをやめる");
    const QString japaneseStart = play.Panel().StartButton()->text();
    QCOMPARE(play.Panel().QuitButton()->text(), japaneseQuit);
    QVERIFY(japaneseStart.contains(QString::fromUtf8("レース\u3000スタート")));
    actions.howToPlay->trigger();
    galop::InfoWindow& help = *play.shell->HowToPlayWindow();
    const QString japaneseHelp = help.Browser()->toPlainText();

    QWidget* control = play.Panel().OddsLabel(3);
    QMenu* menu = &play.shell->PanelMenu();
    if (onRaceScreen) {
      galop::RaceScreen& race = play.StartRace();
      QVERIFY(QTest::qWaitForWindowExposed(&race));
      control = race.BannerSurface();
      menu = &play.shell->RaceMenu();
    }
    QVERIFY(ChooseFromMenu(*control, *menu, actions.languageEnglish));

    QTRY_COMPARE_WITH_TIMEOUT(play.Panel().QuitButton()->text(), QStringLiteral("Quit"), kWaitMs);
    QCOMPARE(play.Panel().StartButton()->text(), QStringLiteral("Race 1 start"));
    // What a screen reader says of a bet, and its true odds, follow too.
    QPushButton* bet = play.Panel().BetButton(0);
    QVERIFY2(
        bet->accessibleName().startsWith(QStringLiteral("Bet on horse 1 to win: no stake, odds ")),
        qPrintable(bet->accessibleName()));
    QVERIFY2(bet->toolTip() == QStringLiteral("computing…") ||
                 bet->toolTip().startsWith(QStringLiteral("Win 1 — ")),
             qPrintable(bet->toolTip()));
    QVERIFY(actions.languageEnglish->isChecked() && !actions.languageJapanese->isChecked());
    for (QMenu* each : {&play.shell->PanelMenu(), &play.shell->RaceMenu()}) {
      QStringList titles;
      for (QAction* entry : each->actions()) titles << entry->text();
      QCOMPARE(titles, (QStringList{"&Game", "&Settings", "&Help"}));
    }
    QCOMPARE(actions.quit->text(), QStringLiteral("&Quit"));
    QTRY_VERIFY_WITH_TIMEOUT(help.Browser()->toPlainText().contains(QLatin1String("How to play")),
                             kWaitMs);
    QCOMPARE(help.windowTitle(), QStringLiteral("How to play GALOP"));
    QCOMPARE(galop::PlayerSettings().Language(), galop::LanguageChoice::English);

    menu->close();
    QVERIFY(ChooseFromMenu(*control, *menu, actions.languageJapanese));
    QTRY_COMPARE_WITH_TIMEOUT(play.Panel().QuitButton()->text(), japaneseQuit, kWaitMs);
    QCOMPARE(play.Panel().StartButton()->text(), japaneseStart);
    QVERIFY2(bet->accessibleName().startsWith(
                 QString::fromUtf8("1 番の単勝に賭ける：賭け金なし、オッズ ")),
             qPrintable(bet->accessibleName()));
    QVERIFY2(bet->toolTip() == QString::fromUtf8("計算中…") ||
                 bet->toolTip().startsWith(QString::fromUtf8("単勝 1 — ")),
             qPrintable(bet->toolTip()));
    QCOMPARE(actions.quit->text(), QString::fromUtf8("終了(&Q)"));
    QTRY_COMPARE_WITH_TIMEOUT(help.Browser()->toPlainText(), japaneseHelp, kWaitMs);
    QCOMPARE(galop::PlayerSettings().Language(), galop::LanguageChoice::Japanese);
  }

 private:
  QTemporaryDir config_;
};

QTEST_MAIN(GameShellTest)
#include "tst_game_shell.moc"
