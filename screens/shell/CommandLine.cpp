// SPDX-License-Identifier: MIT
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
    {"platform", "name[:options]",
     QT_TRANSLATE_NOOP("CommandLine",
                       "the windowing system plug-in, e.g. xcb, wayland, offscreen")},
    {"platformpluginpath", "path",
     QT_TRANSLATE_NOOP("CommandLine", "where to look for windowing system plug-ins")},
    {"platformtheme", "name", QT_TRANSLATE_NOOP("CommandLine", "the platform theme")},
    {"plugin", "name", QT_TRANSLATE_NOOP("CommandLine", "an extra input plug-in to load")},
    {"display", "name", QT_TRANSLATE_NOOP("CommandLine", "the X11 display to use")},
    {"geometry", "geometry", QT_TRANSLATE_NOOP("CommandLine", "the main window's geometry")},
    {"qwindowgeometry", "geometry", QT_TRANSLATE_NOOP("CommandLine", "the main window's geometry")},
    {"qwindowicon", "file", QT_TRANSLATE_NOOP("CommandLine", "the windows' icon")},
    {"qwindowtitle", "title", QT_TRANSLATE_NOOP("CommandLine", "the first window's title")},
    {"style", "style", QT_TRANSLATE_NOOP("CommandLine", "the widget style, e.g. fusion")},
    {"stylesheet", "file", QT_TRANSLATE_NOOP("CommandLine", "a style sheet for the widgets")},
    {"session", "id", QT_TRANSLATE_NOOP("CommandLine", "the session to restore")},
    {"reverse", nullptr, QT_TRANSLATE_NOOP("CommandLine", "lay the windows out right to left")},
    {"widgetcount", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "print how many widgets were left at the end")},
};

// A text marked above, in the player's language.
QString Translated(const char* text) {
  return QCoreApplication::translate("CommandLine", text);
}

QString QtOptionsHelp() {
  QString text = u'\n' + QCoreApplication::translate("CommandLine", "Qt options:") + u'\n';
  for (const QtOption& o : kQtOptions) {
    QString name = QStringLiteral("-") + QLatin1String(o.name);
    if (o.value) name += QStringLiteral(" <%1>").arg(QLatin1String(o.value));
    text += QStringLiteral("  %1  %2\n").arg(name, -32).arg(Translated(o.what));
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
  // The help options are the game's own, so that their lines are in the
  // player's language too, as Qt's translations may lack them.
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help")},
      QCoreApplication::translate("CommandLine", "Displays help on commandline options."));
  const QCommandLineOption helpAll(
      QStringLiteral("help-all"),
      QCoreApplication::translate("CommandLine", "Displays help including Qt specific options."));
  parser.addOption(help);
  parser.addOption(helpAll);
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
  for (const QtOption& o : kQtOptions) {
    QCommandLineOption option(QLatin1String(o.name), QLatin1String(o.what));
    if (o.value) option.setValueName(QLatin1String(o.value));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  if (!parser.parse(arguments)) return Mistake(parser.errorText(), parser);
  if (!parser.positionalArguments().isEmpty())
    return Mistake(QCoreApplication::translate("CommandLine", "unexpected argument '%1'")
                       .arg(parser.positionalArguments().constFirst()),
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
    return Mistake(
        QCoreApplication::translate("CommandLine", "--seed is given more than once; give one seed"),
        parser);
  if (parser.isSet(seed)) {
    const QString text = parser.value(seed);
    play.seed = SeedFrom(text);
    if (!play.seed)
      return Mistake(QCoreApplication::translate("CommandLine",
                                                 "the seed must be a whole number from 0 to "
                                                 "18446744073709551615, not '%1'")
                         .arg(text),
                     parser);
  }
  line.play = play;
  return line;
}

QString NoDisplayLine() {
  return QCoreApplication::translate("CommandLine",
                                     "galop: cannot open a display; set DISPLAY or "
                                     "WAYLAND_DISPLAY, or use -platform offscreen") +
         u'\n';
}

}  // namespace galop
