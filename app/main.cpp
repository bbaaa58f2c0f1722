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
#include "WatchedSound.h"
#include "WindowAccessibility.h"

int main(int argc, char* argv[]) {
  galop::SetSoundEnvironment();
  galop::SetProgramIdentity();
  // The command line is read before anything needs a display, so --help,
  // --version and a mistake answer on a machine without one.
  QString noDisplay;
  const galop::CommandLine line = [&] {
    const QCoreApplication reader(argc, argv);
    // The help and the mistakes in the desktop's language, as a terminal
    // speaks it; the player's own choice is read with the settings, later.
    galop::ChooseLanguage(galop::LanguageChoice::Automatic);
    noDisplay = galop::NoDisplayLine();
    return galop::ReadCommandLine(QCoreApplication::arguments());
  }();
  if (!line.play) {
    std::fputs(qPrintable(line.out), stdout);
    std::fputs(qPrintable(line.err), stderr);
    return line.exitStatus;
  }

  const std::unique_ptr<QApplication> display = galop::OpenDisplay(argc, argv, noDisplay);
  QApplication& app = *display;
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
  galop::WatchedSound sound(soundSwitch);
  // What the history tells the player, said once, in a box that does not
  // hold up the game.
  bool setAsideSaid = false;
  const auto tell = [&setAsideSaid](const galop::HistoryNotice& notice) {
    setAsideSaid = setAsideSaid || notice.kind == galop::HistoryNotice::Kind::RacesSetAside ||
                   notice.kind == galop::HistoryNotice::Kind::RacesLost;
    galop::ShowHistoryNotice(notice);
  };
  std::optional<galop::HistoryStore> history;
  std::optional<galop::HistoryWriter> writer;
  galop::Game game(rnd, sound, waits);
  // Opened when first needed, after the panel is up.
  game.OpenHistoryWhenNeeded([&] {
    const QString path = galop::HistoryStore::DefaultPath();
    // Opened, upgraded and written on the writer's own thread, so that no
    // lock another program holds on the file can hold up the windows.
    writer.emplace(path, waits.lastWrite);
    QObject::connect(&*writer, &galop::HistoryWriter::said, &app, tell);
    game.SetHistoryWriter(&*writer);
    // The windows read it through a store that never waits for a lock.
    history.emplace(path, galop::HistoryStore::Notifier{}, galop::HistoryAccess::Read);
    game.SetHistory(&*history);
  });
  // The game ends once the races still waiting are in the history, or kept
  // aside for the next start: a few seconds at most, said in a window.
  QObject::connect(&game, &galop::Game::ended, &app, [&] {
    if (!writer) {
      QApplication::quit();
      return;
    }
    if (const qint64 waiting = writer->Waiting(); waiting > 0)
      galop::ShowHistoryNotice({galop::HistoryNotice::Kind::Ending,
                                writer->Path(),
                                galop::HistoryProblem::None,
                                {},
                                waiting});
    QObject::connect(&*writer, &galop::HistoryWriter::finished, &app, [&setAsideSaid, &waits] {
      // What became of the races is left on the screen a moment, to be read.
      QTimer::singleShot(setAsideSaid ? waits.setAsideShown : std::chrono::milliseconds(0), qApp,
                         &QApplication::quit);
    });
    writer->Finish();
  });
  // A logout, `kill` or Ctrl+C ends the game as its quit button does.
  galop::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &galop::QuitSignals::received, &game,
                   [&game] { game.Panel().quitButton()->click(); });
  game.Start();
  galop::GameShell shell(game, soundSwitch, settings);
  // Off unless the environment asks for it: tests and the benchmark drive
  // the real program through it.
  const auto autoplay = galop::Autoplay::FromEnvironment(game, sound);
  const auto shellAutoplay = galop::ShellAutoplay::FromEnvironment(game, shell);
  // A game that plays itself needs no tip for a new player.
  if (!autoplay) galop::FirstStartHint::ShowOnce(game.Panel());
  return QApplication::exec();
}
