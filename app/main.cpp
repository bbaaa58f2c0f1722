// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "Autoplay.h"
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
#include "ShellAutoplay.h"
#include "SoundEnvironment.h"
#include "SoundPlayer.h"
#include "SoundSwitch.h"
#include "UiFont.h"
#include "WindowAccessibility.h"

namespace {

// The command line, read before anything needs a display, so that --help,
// --version and a mistake answer on a machine without one; `noDisplay` gets
// what to say if no display opens.
galop::CommandLine ReadArguments(int& argc, char* argv[], QString& noDisplay) {
  const QCoreApplication reader(argc, argv);
  // The help and the mistakes in the desktop's language, as a terminal
  // speaks it; the player's own choice is read with the settings, later.
  galop::ChooseLanguage(galop::LanguageChoice::Automatic);
  noDisplay = galop::NoDisplayLine();
  return galop::ReadCommandLine(QCoreApplication::arguments());
}

// The race history, made when the game first needs it.
struct History {
  std::optional<galop::HistoryStore> store;
  std::optional<galop::HistoryWriter> writer;
  bool setAsideSaid = false;  // the player was told races were kept aside or lost
};

// Opened when first needed, after the panel is up. What the history tells
// the player is said once, in a box that does not hold up the game.
void OpenHistoryWhenNeeded(History& history, galop::Game& game, const galop::Waits& waits) {
  game.OpenHistoryWhenNeeded([&history, &game, &waits] {
    const QString path = galop::HistoryStore::DefaultPath();
    // Opened, upgraded and written on the writer's own thread, so that no
    // lock another program holds on the file can hold up the windows.
    history.writer.emplace(path, waits.lastWrite);
    QObject::connect(&*history.writer, &galop::HistoryWriter::said, qApp,
                     [&history](const galop::HistoryNotice& notice) {
                       history.setAsideSaid =
                           history.setAsideSaid ||
                           notice.kind == galop::HistoryNotice::Kind::RacesSetAside ||
                           notice.kind == galop::HistoryNotice::Kind::RacesLost;
                       galop::ShowHistoryNotice(notice);
                     });
    game.SetHistoryWriter(&*history.writer);
    // The windows read it through a store that never waits for a lock.
    history.store.emplace(path, galop::HistoryStore::Notifier{}, galop::HistoryAccess::Read);
    game.SetHistory(&*history.store);
  });
}

// The game ends once the races still waiting are in the history, or kept
// aside for the next start: a few seconds at most, said in a window.
void QuitOnceHistoryIsDone(History& history, galop::Game& game, const galop::Waits& waits) {
  QObject::connect(&game, &galop::Game::ended, qApp, [&history, &waits] {
    if (!history.writer) {
      QApplication::quit();
      return;
    }
    galop::HistoryWriter& writer = *history.writer;
    if (const qint64 waiting = writer.Waiting(); waiting > 0)
      galop::ShowHistoryNotice({galop::HistoryNotice::Kind::Ending,
                                writer.Path(),
                                galop::HistoryProblem::None,
                                {},
                                waiting});
    QObject::connect(&writer, &galop::HistoryWriter::finished, qApp, [&history, &waits] {
      // What became of the races is left on the screen a moment, to be read.
      QTimer::singleShot(history.setAsideSaid ? waits.setAsideShown : std::chrono::milliseconds(0),
                         qApp, &QApplication::quit);
    });
    writer.Finish();
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  galop::SetSoundEnvironment();
  galop::SetProgramIdentity();
  QString noDisplay;
  const galop::CommandLine line = ReadArguments(argc, argv, noDisplay);
  if (!line.play) {
    std::fputs(qPrintable(line.out), stdout);
    std::fputs(qPrintable(line.err), stderr);
    return line.exitStatus;
  }

  const std::unique_ptr<QApplication> display = galop::OpenDisplay(argc, argv, noDisplay);
  // The game ends only through its own quit and close handlers.
  QApplication::setQuitOnLastWindowClosed(false);
  galop::InstallPanelFontSubstitutes();
  galop::InstallWindowAccessibility();
  galop::UseProportionalJapaneseUiFont();

  // The pauses of the game, as long as a player sits through them unless
  // the autoplay hook shortens them.
  const galop::Waits waits = galop::WaitsFromEnvironment();
  galop::PlayerSettings settings;
  galop::ChooseLanguage(settings.Language());
  galop::CardSeededRandom rnd =
      line.play->seed ? galop::CardSeededRandom(*line.play->seed) : galop::CardSeededRandom();
  galop::SoundPlayer speakers;
  galop::SoundSwitch soundSwitch(speakers, settings.Sound() && !line.play->mute);
  History history;
  galop::Game game(rnd, soundSwitch, waits);
  OpenHistoryWhenNeeded(history, game, waits);
  QuitOnceHistoryIsDone(history, game, waits);
  // A logout, `kill` or Ctrl+C ends the game as its quit button does.
  galop::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &galop::QuitSignals::received, &game,
                   [&game] { game.Panel().QuitButton()->click(); });
  game.Start();
  galop::GameShell shell(game, soundSwitch, settings);
  // Off unless the environment asks for it: tests and the benchmark drive
  // the real program through it.
  const auto autoplay = galop::Autoplay::FromEnvironment(game, speakers);
  const auto shellAutoplay = galop::ShellAutoplay::FromEnvironment(game, shell);
  galop::FirstStartHint::ShowOnce(game.Panel());
  return QApplication::exec();
}
