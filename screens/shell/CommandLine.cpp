#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace galop {

namespace {

// A seed is a whole number written in plain decimal digits.
std::optional<std::uint64_t> SeedFrom(const QString& text) {
  if (text.isEmpty() || text.size() > 20) return std::nullopt;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qulonglong seed = text.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return seed;
}

// Qt's own options, which the application object takes for itself: the
// platform, style and window options a desktop may hand every program.
struct QtOption {
  const char* name;
  const char* value;  // null: a switch
  const char* what;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name[:options]", "the windowing system plug-in, e.g. xcb, wayland, offscreen"},
    {"platformpluginpath", "path", "where to look for windowing system plug-ins"},
    {"platformtheme", "name", "the platform theme"},
    {"plugin", "name", "an extra input plug-in to load"},
    {"display", "name", "the X11 display to use"},
    {"geometry", "geometry", "the main window's geometry"},
    {"qwindowgeometry", "geometry", "the main window's geometry"},
    {"qwindowicon", "file", "the windows' icon"},
    {"qwindowtitle", "title", "the first window's title"},
    {"style", "style", "the widget style, e.g. fusion"},
    {"stylesheet", "file", "a style sheet for the widgets"},
    {"session", "id", "the session to restore"},
    {"reverse", nullptr, "lay the windows out right to left"},
    {"widgetcount", nullptr, "print how many widgets were left at the end"},
};

QString QtOptionsHelp() {
  QString text = QStringLiteral("\nQt options:\n");
  for (const QtOption& o : kQtOptions) {
    QString name = QStringLiteral("-") + QLatin1String(o.name);
    if (o.value) name += QStringLiteral(" <%1>").arg(QLatin1String(o.value));
    text += QStringLiteral("  %1  %2\n").arg(name, -32).arg(QLatin1String(o.what));
  }
  return text;
}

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
  // Qt reads its own options ("-platform offscreen") from the same command
  // line, so a word after one dash is an option's name, never a row of letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption helpAll(QStringLiteral("help-all"));
  for (const QtOption& o : kQtOptions) {
    QCommandLineOption option(QLatin1String(o.name), QLatin1String(o.what));
    if (o.value) option.setValueName(QLatin1String(o.value));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  if (!parser.parse(arguments)) return Mistake(parser.errorText(), parser);
  if (!parser.positionalArguments().isEmpty())
    return Mistake(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()),
        parser);

  CommandLine line;
  if (parser.isSet(helpAll)) {
    line.out = parser.helpText() + QtOptionsHelp();
    return line;
  }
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
  if (parser.values(seed).size() > 1)
    return Mistake(QStringLiteral("--seed is given more than once; give one seed"), parser);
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
