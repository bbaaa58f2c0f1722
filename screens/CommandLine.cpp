/*
 * Turns the program's arguments into one CommandLine. It can be text to print before stopping
 * (--help, --version), an error with exit status 2 and the help text, or the PlayOptions to start
 * a game with. The checks run in order: parse errors, stray positional arguments, help, version,
 * then the seed.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace galop {

namespace {

// A seed is a whole number written in plain decimal digits.
std::optional<std::uint64_t> SeedFrom(const QString& text) {
  // 20 is the digit count of the largest 64-bit value. A 20-digit text above it, such as
  // 18446744073709551616, passes this and the digit check, and is then caught by toULongLong's ok
  // flag.
  if (text.isEmpty() || text.size() > 20) return std::nullopt;
  // Only ASCII digits pass, so a sign, a space or any other character is refused before
  // conversion.
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qulonglong seed = text.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return seed;
}

// Builds the failure result: "name: what", a blank line, then the full help text, with exit status
// 2 and no play options.
CommandLine Mistake(const QString& what, const QCommandLineParser& parser) {
  CommandLine line;
  line.exitStatus = 2;
  line.err = QStringLiteral("%1: %2\n\n%3")
                 .arg(QCoreApplication::applicationName(), what, parser.helpText());
  return line;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "CommandLine", "GALOP: bet on seven-horse races and watch them gallop."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption seed(
      QStringLiteral("seed"),
      QCoreApplication::translate("CommandLine",
                                  "Play the game that follows from <S>, a whole number from 0 to "
                                  "18446744073709551615: the same seed and the same stakes give "
                                  "the same race cards and races."),
      QStringLiteral("S"));
  const QCommandLineOption mute(
      QStringLiteral("mute"),
      QCoreApplication::translate("CommandLine", "Start with the sound off, for this game only."));
  parser.addOption(seed);
  parser.addOption(mute);

  // parse, not process, so a bad option comes back as a Mistake instead of ending the program
  // inside the parser.
  if (!parser.parse(arguments)) return Mistake(parser.errorText(), parser);
  if (!parser.positionalArguments().isEmpty())
    return Mistake(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()),
        parser);

  CommandLine line;
  // Help is checked before version, so with both given only the help is printed; neither starts a
  // game.
  if (parser.isSet(help)) {
    line.out = parser.helpText();
    return line;
  }
  if (parser.isSet(version)) {
    line.out = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                             QCoreApplication::applicationVersion());
    return line;
  }
  PlayOptions play;
  play.mute = parser.isSet(mute);
  // Without --seed, play.seed stays empty.
  if (parser.isSet(seed)) {
    const QString text = parser.value(seed);
    play.seed = SeedFrom(text);
    if (!play.seed)
      return Mistake(QStringLiteral("the seed must be a whole number from 0 to "
                                    "18446744073709551615, not '%1'")
                         .arg(text),
                     parser);
  }
  line.play = play;
  return line;
}

}  // namespace galop
