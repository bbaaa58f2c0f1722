// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace galop {

// What the command line asks of a game that is played.
struct PlayOptions {
  std::optional<std::uint64_t> seed;  // every card follows from it; none: from the clock
  bool mute = false;                  // sound off for this run, the saved choice left alone
};

// The command line read: either a game to play, or text to print and an
// exit status (--help, --version, or a mistake with the usage).
struct CommandLine {
  std::optional<PlayOptions> play;
  int exitStatus = 0;
  QString out;  // for stdout
  QString err;  // for stderr
};

// Reads the arguments, the program's name first. Needs no application
// object, so it runs before anything opens a display.
CommandLine ReadCommandLine(const QStringList& arguments);

// The one line said when no display can be opened, in the terminal's
// language: read with the command line, before the display is tried.
QString NoDisplayLine();

}  // namespace galop
