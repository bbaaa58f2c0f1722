// SPDX-License-Identifier: MIT
#include "GameProgram.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "BettingPanel.h"
#include "CardSeededRandom.h"
#include "CommandLine.h"
#include "DisplayOpening.h"
#include "FirstStartHint.h"
#include "Game.h"
#include "GameShell.h"
#include "HistoryNoticeBox.h"
#include "HistoryStore.h"
#include "HistoryWriter.h"
#include "Language.h"
#include "PanelFont.h"
#include "PlayerSettings.h"
#include "ProgramIdentity.h"
#include "QuitSignals.h"
#include "SoundEnvironment.h"
#include "SoundPlayer.h"
#include "SoundSwitch.h"
#include "UiFont.h"
#include "WindowAccessibility.h"

namespace galop {

namespace {

// The command line, read before anything needs a display, so that --help,
// --version and a mistake answer on a machine without one; `noDisplay` gets
// what to say if no display opens.
CommandLine ReadArguments(int& argc, char* argv[], QString& noDisplay) {
  const QCoreApplication reader(argc, argv);
  // The help and the mistakes in the desktop's language, as a terminal
  // speaks it; the player's own choice is read with the settings, later.
  ChooseLanguage(LanguageChoice::Automatic);
  noDisplay = NoDisplayLine();
  return ReadCommandLine(QCoreApplication::arguments());
}

// The race history, made when the game first needs it.
struct History {
  std::optional<HistoryStore> store;
  std::optional<HistoryWriter> writer;
  bool setAsideSaid = false;  // the player was told races were kept aside or lost
};

// Opened when first needed, after the panel is up. What the history tells
// the player is said once, in a box that does not hold up the game.
void OpenHistoryWhenNeeded(History& history, Game& game, const Waits& waits) {
  game.OpenHistoryWhenNeeded([&history, &game, &waits] {
    const QString path = HistoryStore::DefaultPath();
    // Opened, upgraded and written on the writer's own thread, so that no
    // lock another program holds on the file can hold up the windows.
    history.writer.emplace(path, waits.lastWrite);
    QObject::connect(&*history.writer, &HistoryWriter::said, qApp,
                     [&history](const HistoryNotice& notice) {
                       history.setAsideSaid = history.setAsideSaid ||
                                              notice.kind == HistoryNotice::Kind::RacesSetAside ||
                                              notice.kind == HistoryNotice::Kind::RacesLost;
                       ShowHistoryNotice(notice);
                     });
    game.SetHistoryWriter(&*history.writer);
    // The windows read it through a store that never waits for a lock.
    history.store.emplace(path, HistoryStore::Notifier{}, HistoryAccess::Read);
    game.SetHistory(&*history.store);
  });
}

// The game ends once the races still waiting are in the history, or kept
// aside for the next start: a few seconds at most, said in a window.
void QuitOnceHistoryIsDone(History& history, Game& game, const Waits& waits) {
  QObject::connect(&game, &Game::ended, qApp, [&history, &waits] {
    if (!history.writer) {
      QApplication::quit();
      return;
    }
    HistoryWriter& writer = *history.writer;
    if (const qint64 waiting = writer.Waiting(); waiting > 0)
      ShowHistoryNotice(
          {HistoryNotice::Kind::Ending, writer.Path(), HistoryProblem::None, {}, waiting});
    QObject::connect(&writer, &HistoryWriter::finished, qApp, [&history, &waits] {
      // What became of the races is left on the screen a moment, to be read:
      // the whole moment, which a coarse timer would cut by up to 5 %.
      QTimer::singleShot(history.setAsideSaid ? waits.setAsideShown : std::chrono::milliseconds(0),
                         Qt::PreciseTimer, qApp, &QApplication::quit);
    });
    writer.Finish();
  });
}

}  // namespace

int RunGame(int argc, char* argv[], const ProgramParts& parts) {
  SetSoundEnvironment();
  SetProgramIdentity();
  QString noDisplay;
  const CommandLine line = ReadArguments(argc, argv, noDisplay);
  if (!line.play) {
    std::fputs(qPrintable(line.out), stdout);
    std::fputs(qPrintable(line.err), stderr);
    return line.exitStatus;
  }

  const std::unique_ptr<QApplication> display = OpenDisplay(argc, argv, noDisplay);
  // The game ends only through its own quit and close handlers.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallPanelFontSubstitutes();
  InstallWindowAccessibility();
  UseProportionalJapaneseUiFont();

  const Waits& waits = parts.waits;
  PlayerSettings settings;
  ChooseLanguage(settings.Language());
  CardSeededRandom rnd = line.play->seed ? CardSeededRandom(*line.play->seed) : CardSeededRandom();
  SoundPlayer speakers;
  const std::unique_ptr<SoundService> between = parts.sound ? parts.sound(speakers) : nullptr;
  SoundSwitch soundSwitch(between ? *between : speakers, settings.Sound() && !line.play->mute);
  History history;
  Game game(rnd, soundSwitch, waits);
  OpenHistoryWhenNeeded(history, game, waits);
  QuitOnceHistoryIsDone(history, game, waits);
  // A logout, `kill` or Ctrl+C ends the game as its quit button does.
  QuitSignals quitSignals;
  QObject::connect(&quitSignals, &QuitSignals::received, &game,
                   [&game] { game.Panel().QuitButton()->click(); });
  game.Start();
  GameShell shell(game, soundSwitch, settings);
  const std::unique_ptr<QObject> beside = parts.beside ? parts.beside(game, shell) : nullptr;
  FirstStartHint::ShowOnce(game.Panel());
  return QApplication::exec();
}

}  // namespace galop
