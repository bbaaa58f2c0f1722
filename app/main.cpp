#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <optional>

#include "Autoplay.h"
#include "BettingPanel.h"
#include "CardSeededRandom.h"
#include "CommandLine.h"
#include "FirstStartHint.h"
#include "Game.h"
#include "GameShell.h"
#include "HistoryNoticeWords.h"
#include "HistoryStore.h"
#include "HistoryWriter.h"
#include "Language.h"
#include "PanelFont.h"
#include "PlayerSettings.h"
#include "ProgramIdentity.h"
#include "QtSoundService.h"
#include "ShellAutoplay.h"
#include "SoundSwitch.h"
#include "UiFont.h"
#include "WatchedSound.h"
#include "WindowAccessibility.h"

int main(int argc, char* argv[]) {
  galop::SetProgramIdentity();
  // The command line is read before anything needs a display, so --help,
  // --version and a mistake answer on a machine without one.
  const galop::CommandLine line = [&] {
    const QCoreApplication reader(argc, argv);
    // The help and the mistakes in the desktop's language, as a terminal
    // speaks it; the player's own choice is read with the settings, later.
    galop::ChooseLanguage(galop::LanguageChoice::Automatic);
    return galop::ReadCommandLine(QCoreApplication::arguments());
  }();
  if (!line.play) {
    std::fputs(qPrintable(line.out), stdout);
    std::fputs(qPrintable(line.err), stderr);
    return line.exitStatus;
  }

  QApplication app(argc, argv);
  // The game ends only through its own quit and close handlers.
  QApplication::setQuitOnLastWindowClosed(false);
  galop::InstallPanelFontSubstitutes();
  galop::InstallWindowAccessibility();
  galop::UseProportionalJapaneseUiFont();

  galop::PlayerSettings settings;
  galop::ChooseLanguage(settings.Language());
  galop::CardSeededRandom rnd =
      line.play->seed ? galop::CardSeededRandom(*line.play->seed) : galop::CardSeededRandom();
  galop::QtSoundService speakers;
  galop::SoundSwitch soundSwitch(speakers, settings.Sound() && !line.play->mute);
  galop::WatchedSound sound(soundSwitch);
  // A history that cannot be kept is said once, in a box that does not hold
  // up the game.
  const auto tell = [](const galop::HistoryNotice& notice) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("GALOP"),
                                galop::HistoryNoticeText(notice));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  };
  std::optional<galop::HistoryStore> history;
  std::optional<galop::HistoryWriter> writer;
  galop::Game game(rnd, sound);
  // Opened when first needed, after the panel is up.
  game.OpenHistoryWhenNeeded([&] {
    history.emplace(galop::HistoryStore::DefaultPath(), tell);
    // This thread only reads the history, and never waits long for it.
    history->SetBusyTimeout(50);
    // Races are written on the writer's own thread; one that must wait for
    // the file waits there, and the game ends only once it is written.
    if (history->IsEnabled()) {
      writer.emplace(history->Path());
      QObject::connect(&*writer, &galop::HistoryWriter::said, &app, tell);
      game.SetHistoryWriter(&*writer);
    }
    game.SetHistory(&*history);
  });
  QObject::connect(&game, &galop::Game::ended, &app, &QApplication::quit);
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
