#include <QApplication>

#include "Autoplay.h"
#include "Game.h"
#include "PanelFont.h"
#include "Pictures.h"
#include "QtSoundService.h"
#include "RandomSource.h"
#include "WatchedSound.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("galop"));
  // No display name: the desktop would add it to each window's title, and
  // the titles are exactly "BET" and "GALOP".
  // The menu entry the desktop matches the windows to, for the taskbar icon.
  QApplication::setDesktopFileName(QStringLiteral("io.github.galop.Galop"));
  QApplication::setWindowIcon(galop::AppIcon());
  // The game ends only through its own quit and close handlers.
  QApplication::setQuitOnLastWindowClosed(false);
  galop::InstallPanelFontSubstitutes();

  galop::StdRandomSource rnd;
  galop::QtSoundService speakers;
  galop::WatchedSound sound(speakers);
  galop::Game game(rnd, sound);
  QObject::connect(&game, &galop::Game::ended, &app, &QApplication::quit);
  game.Start();
  // Off unless the environment asks for it: tests and the benchmark drive
  // the real program through it.
  const auto autoplay = galop::Autoplay::FromEnvironment(game, sound);
  return QApplication::exec();
}
