// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "LineCount.h"

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
  QString Report() const {
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(exitCode).arg(out, err);
  }
};

// Starts the real program with these arguments and environment additions,
// waits for it to end and returns what it said.
Run RunProgram(const QStringList& args, const QMap<QString, QString>& env = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (auto it = env.begin(); it != env.end(); ++it) {
    if (it.value().isNull())
      environment.remove(it.key());
    else
      environment.insert(it.key(), it.value());
  }
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(GALOP_PROGRAM), args);
  Run run;
  if (!program.waitForStarted(10000)) return run;
  if (!program.waitForFinished(120000)) {
    program.kill();
    program.waitForFinished();
  }
  run.out = QString::fromUtf8(program.readAllStandardOutput());
  run.err = QString::fromUtf8(program.readAllStandardError());
  if (program.exitStatus() == QProcess::NormalExit) run.exitCode = program.exitCode();
  return run;
}

// The lines of a played run that tell the game: its cards and places.
QStringList GameLines(const QString& out) {
  QStringList lines;
  for (const QString& line : out.split(u'\n'))
    if (line.startsWith(QLatin1String("card ")) && line.contains(QLatin1String("ratings")))
      lines << line;
    else if (line.contains(QLatin1String(" places: ")))
      lines << line;
  return lines;
}

int Count(const QString& text, const QString& pattern) {
  return galop::test::CountMatches(
      text, QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

// Makes a file unwritable even for root (who writes any file but an
// immutable one); false where that cannot be done here.
bool MakeReadOnly(const QString& path) {
  if (getuid() != 0) return QFile::setPermissions(path, QFileDevice::ReadOwner);
  return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

void MakeWritable(const QString& path) {
  if (getuid() == 0) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

// The real program's command line, its saved settings and a seeded game.
class ProgramShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(config_.isValid()); }

  // --help and --version answer without a display: none is offered at all.
  void helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << QStringLiteral("--help") << QStringLiteral("--seed <S>");
    QTest::newRow("version") << QStringLiteral("--version")
                             << QStringLiteral("galop " GALOP_TEST_VERSION "\n");
    // --help lists it; with Qt's own options, which the game passes on.
    QTest::newRow("help-all") << QStringLiteral("--help-all") << QStringLiteral("-platform <");
  }

  void helpAndVersionNeedNoDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const Run run =
        RunProgram({option}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                              {QStringLiteral("DISPLAY"), QString()},
                              {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.contains(expected), qPrintable(run.Report()));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.Report()));
    if (option == QLatin1String("--help"))
      QVERIFY2(run.out.contains(QLatin1String("--help-all")), qPrintable(run.Report()));
    if (option != QLatin1String("--version"))
      for (const char* also : {"--mute", "--version", "--help"})
        QVERIFY2(run.out.contains(QLatin1String(also)), also);
  }

  // Without a display to open, or with a windowing plug-in that does not
  // exist, the game says so in one line and ends with status 1: no abort,
  // no advice to reinstall.
  void noDisplayIsOneLineAndStatusOne_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::newRow("no display") << QStringList{} << QStringLiteral("xcb");
    QTest::newRow("unknown -platform")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuchplatform")}
        << QStringLiteral("xcb");
    QTest::newRow("unknown QT_QPA_PLATFORM") << QStringList{} << QStringLiteral("nosuchplatform");
  }
  void noDisplayIsOneLineAndStatusOne() {
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QTemporaryDir home;
    const Run run = RunProgram(args, {{QStringLiteral("QT_QPA_PLATFORM"), platform},
                                      {QStringLiteral("DISPLAY"), QString()},
                                      {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                      {QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8")},
                                      {QStringLiteral("XDG_DATA_HOME"), home.path()},
                                      {QStringLiteral("XDG_CONFIG_HOME"), home.path()}});
    QVERIFY2(run.exitCode == 1, qPrintable(run.Report()));
    QVERIFY2(run.err == QLatin1String("galop: cannot open a display; set DISPLAY or "
                                      "WAYLAND_DISPLAY, or use -platform offscreen\n"),
             qPrintable(run.Report()));
  }

  // A mistake says what is wrong in one line, then the usage, and no game
  // starts (with no display, a game that tried would fail differently).
  void mistakesAreToldWithTheUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown option") << QStringList{"--fast"} << QStringLiteral("'fast'");
    QTest::newRow("seed not a number")
        << QStringList{"--seed", "banana"} << QStringLiteral("not 'banana'");
    QTest::newRow("negative seed") << QStringList{"--seed", "-5"} << QStringLiteral("not '-5'");
    QTest::newRow("seed too large") << QStringList{"--seed=18446744073709551616"}
                                    << QStringLiteral("not '18446744073709551616'");
    QTest::newRow("seed without value") << QStringList{"--seed"} << QStringLiteral("seed");
    QTest::newRow("stray argument") << QStringList{"race"} << QStringLiteral("'race'");
    QTest::newRow("seed twice") << QStringList{"--seed", "1", "--seed=2"}
                                << QStringLiteral("--seed is given more than once");
    // A word after one dash is refused by its name, not letter by letter.
    QTest::newRow("unknown word option") << QStringList{"-fast"} << QStringLiteral("'fast'");
  }

  void mistakesAreToldWithTheUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    // In English, whatever the machine's language.
    const Run run = RunProgram(args, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                      {QStringLiteral("DISPLAY"), QString()},
                                      {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                      {QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8")}});
    QVERIFY2(run.exitCode > 0, qPrintable(run.Report()));
    const QStringList lines = run.err.split(u'\n');
    QVERIFY2(lines.first().startsWith(QLatin1String("galop: ")) && lines.first().contains(says),
             qPrintable(run.Report()));
    QVERIFY2(run.err.contains(QLatin1String("Usage: ")), qPrintable(run.Report()));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.Report()));
  }

  // The help and every mistake speak the terminal's language: each line of
  // the Japanese help and each Japanese mistake differs from its English.
  void commandLineInTheTerminalsLanguage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("help-all") << QStringList{"--help-all"};
    QTest::newRow("unknown option") << QStringList{"--bogus"};
    QTest::newRow("seed not a number") << QStringList{"--seed", "banana"};
    QTest::newRow("seed without value") << QStringList{"--seed"};
    QTest::newRow("seed twice") << QStringList{"--seed", "1", "--seed=2"};
    QTest::newRow("stray argument") << QStringList{"race"};
  }

  void commandLineInTheTerminalsLanguage() {
    QFETCH(QStringList, args);
    const auto run = [&](const char* lang) {
      return RunProgram(args, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                               {QStringLiteral("DISPLAY"), QString()},
                               {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                               {QStringLiteral("LC_ALL"), QString()},
                               {QStringLiteral("LC_MESSAGES"), QString()},
                               {QStringLiteral("LANGUAGE"), QString()},
                               {QStringLiteral("LANG"), QLatin1String(lang)}});
    };
    const Run english = run("en_US.UTF-8");
    const Run japanese = run("ja_JP.UTF-8");
    QCOMPARE(japanese.exitCode, english.exitCode);
    const bool mistake = english.exitCode != 0;
    const QStringList en = (mistake ? english.err : english.out).split(u'\n');
    const QStringList ja = (mistake ? japanese.err : japanese.out).split(u'\n');
    QVERIFY2(en.size() > 3 && ja.size() > 3, qPrintable(english.Report() + japanese.Report()));
    // The usage line, and the mistake or the description before it.
    QStringList said{en.first()};
    if (mistake) said << en.at(2);
    for (const QString& line : said)
      QVERIFY2(!ja.contains(line), qPrintable(line + QStringLiteral("\n") + japanese.Report()));
    // Each option's line, where the option's own name stays as it is.
    int options = 0;
    for (const QString& line : en) {
      if (!line.startsWith(QLatin1String("  -"))) continue;
      ++options;
      QVERIFY2(!ja.contains(line), qPrintable(line + QStringLiteral("\n") + japanese.Report()));
    }
    QVERIFY2(options > 0, qPrintable(english.Report()));
  }

  // Qt's own options reach Qt: without a display, the game plays only if
  // "-platform offscreen" was taken as Qt's.
  void qtOptionsArePassedToQt() {
    auto env = Playing(1);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    const Run run = RunProgram({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                QStringLiteral("-style"), QStringLiteral("fusion")},
                               env);
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.contains(QLatin1String("race 1 places")), qPrintable(run.Report()));
  }

  // One seed and the same stakes give the same cards and the same places;
  // another seed gives another game.
  void aSeedGivesTheSameGame() {
    const auto play = [&](const QString& seed) {
      return RunProgram({QStringLiteral("--seed"), seed}, Playing(2));
    };
    const Run first = play(QStringLiteral("20261212"));
    const Run again = play(QStringLiteral("20261212"));
    const Run other = play(QStringLiteral("7"));
    for (const Run* run : {&first, &again, &other})
      QVERIFY2(run->exitCode == 0 && GameLines(run->out).size() == 5, qPrintable(run->Report()));
    QCOMPARE(GameLines(again.out), GameLines(first.out));
    QVERIFY(GameLines(other.out) != GameLines(first.out));
    // Each card's seed is known, and differs from card to card.
    QVERIFY2(Count(first.out, QStringLiteral("^card \\d seed \\d+ ratings")) == 3,
             qPrintable(first.Report()));
  }

  // Without a seed, the cards still tell their seeds, taken from the clock.
  void withoutASeedEachCardTellsItsSeed() {
    const Run run = RunProgram({}, Playing(1));
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(Count(run.out, QStringLiteral("^card \\d seed \\d+ ratings")) == 2,
             qPrintable(run.Report()));
  }

  // Sound off in one game is off in the next; --mute is for one game only.
  void settingsLastFromGameToGame() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    auto env = Playing(0, home.path());
    const Run fresh = RunProgram({}, env);
    QVERIFY2(fresh.out.contains(QLatin1String("settings: sound on, true odds on")),
             qPrintable(fresh.Report()));

    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("sound,trueOdds"));
    const Run changed = RunProgram({}, env);
    QVERIFY2(changed.out.contains(QLatin1String("settings: sound off, true odds off")),
             qPrintable(changed.Report()));
    env.remove(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"));
    const Run next = RunProgram({}, env);
    QVERIFY2(next.out.startsWith(QLatin1String("settings: sound off, true odds off")),
             qPrintable(next.Report()));
    QVERIFY2(!next.err.contains(QLatin1String("galop.settings")), qPrintable(next.Report()));

    // Back on, then a muted game: off for it, on again after.
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("sound"));
    RunProgram({}, env);
    env.remove(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"));
    const Run muted = RunProgram({QStringLiteral("--mute")}, env);
    QVERIFY2(muted.out.startsWith(QLatin1String("settings: sound off")),
             qPrintable(muted.Report()));
    const Run after = RunProgram({}, env);
    QVERIFY2(after.out.startsWith(QLatin1String("settings: sound on")), qPrintable(after.Report()));
  }

  // The language chosen in one game is the next game's, whatever the
  // desktop says; Automatic follows the desktop.
  void languageLastsFromGameToGame() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    auto env = Playing(0, home.path());
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.insert(name, QString());
    const QString japaneseQuit = QString::fromUtf8("quit button 'レースをやめる'");
    const QString englishQuit = QStringLiteral("quit button 'Quit'");
    const auto play = [&](const char* lang, const char* actions) {
      env.insert(QStringLiteral("LANG"), QLatin1String(lang));
      env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QLatin1String(actions));
      return RunProgram({}, env);
    };
    const auto startsWith = [](const Run& run, const QString& settings) {
      return run.exitCode == 0 &&
             run.out.startsWith(QStringLiteral("settings: sound on, true odds on, ") + settings);
    };

    const Run fresh = play("en_US.UTF-8", "");
    QVERIFY2(startsWith(fresh, "language auto, " + englishQuit), qPrintable(fresh.Report()));
    const Run chosen = play("en_US.UTF-8", "languageJapanese");
    QVERIFY2(chosen.out.contains("settings: sound on, true odds on, language ja, " + japaneseQuit),
             qPrintable(chosen.Report()));
    const Run next = play("en_US.UTF-8", "");
    QVERIFY2(startsWith(next, "language ja, " + japaneseQuit), qPrintable(next.Report()));

    play("ja_JP.UTF-8", "languageEnglish");
    const Run english = play("ja_JP.UTF-8", "");
    QVERIFY2(startsWith(english, "language en, " + englishQuit), qPrintable(english.Report()));
    QVERIFY2(english.out.contains(QLatin1String("race 1 places")), qPrintable(english.Report()));

    play("ja_JP.UTF-8", "languageAutomatic");
    const Run automatic = play("ja_JP.UTF-8", "");
    QVERIFY2(startsWith(automatic, "language auto, " + japaneseQuit),
             qPrintable(automatic.Report()));
    QVERIFY2(!automatic.err.contains(QLatin1String("galop.settings")),
             qPrintable(automatic.Report()));
  }

  // A settings file that cannot be read or makes no sense: the game starts
  // with the defaults and says so once; a malformed one is kept aside.
  void badSettingsFilesGiveTheDefaults_data() {
    QTest::addColumn<QByteArray>("content");  // empty: a folder in the file's place
    QTest::addColumn<QString>("says");
    QTest::newRow("a folder") << QByteArray() << QStringLiteral("cannot be read");
    // Qt would wait for ever for a writer at the other end.
    QTest::newRow("a pipe") << QByteArray("(pipe)") << QStringLiteral("not a plain file");
    QTest::newRow("not a switch") << QByteArray("[General]\nsound=banana\n")
                                  << QStringLiteral("is malformed");
    QTest::newRow("not a language")
        << QByteArray("[General]\nlanguage=klingon\n") << QStringLiteral("is malformed");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00 not settings", 21)
                             << QStringLiteral("is malformed");
  }

  void badSettingsFilesGiveTheDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral("galop")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString file = folder.filePath(QStringLiteral("galop.ini"));
    if (content.isEmpty()) {
      QVERIFY(folder.mkdir(QStringLiteral("galop.ini")));
    } else if (content != "(pipe)") {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(content);
    }
    // A file kept aside by an earlier game stays as it was.
    const QByteArray earlier("[General]\nsound=maybe\n");
    {
      QFile old(file + QStringLiteral(".bad"));
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(earlier);
    }
    if (content == "(pipe)") {
      QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    }
    const Run run = RunProgram({}, Playing(1, home.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.startsWith(QLatin1String("settings: sound on, true odds on")),
             qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("galop\\.settings: .*") + says) == 1,
             qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("galop\\.settings: ")) == 1, qPrintable(run.Report()));
    QVERIFY2(run.out.contains(QLatin1String("race 1 places")), qPrintable(run.Report()));
    QFile old(file + QStringLiteral(".bad"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), earlier);
    if (content == "(pipe)") {
      struct stat info {};
      QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    } else if (!content.isEmpty()) {
      QFile aside(file + QStringLiteral(".bad.2"));
      QVERIFY(aside.open(QIODevice::ReadOnly));
      QCOMPARE(aside.readAll(), content);
    }
  }

  // Settings saved by another editor with a byte-order mark are read as they are.
  void aByteOrderMarkIsRead() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("galop")));
    QFile file(home.filePath(QStringLiteral("galop/galop.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF[General]\nsound=false\nshowTrueOdds=false\n");
    file.close();
    const Run run = RunProgram({}, Playing(1, home.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.startsWith(QLatin1String("settings: sound off, true odds off")),
             qPrintable(run.Report()));
    QVERIFY2(!run.err.contains(QLatin1String("galop.settings")), qPrintable(run.Report()));
    QVERIFY(!QFile::exists(file.fileName() + QStringLiteral(".bad")));
    // Written back without the mark, the settings as they were.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[General]\nsound=false\nshowTrueOdds=false\n"));
  }

  // A read-only settings file is the player's choice: read at every start
  // without a word, and said once only when a changed choice cannot be kept.
  void aReadOnlySettingsFileIsSaidOnceWhenAChoiceChanges() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("galop")));
    const QString path = home.filePath(QStringLiteral("galop/galop.ini"));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[General]\nlanguage=auto\nshowTrueOdds=true\nsound=false\n");
    }
    if (!MakeReadOnly(path)) QSKIP("this file system cannot make a file read-only for root");
    auto env = Playing(1, home.path());
    const Run first = RunProgram({}, env);
    const Run second = RunProgram({}, env);
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("sound,sound,trueOdds"));
    const Run changed = RunProgram({}, env);
    MakeWritable(path);
    for (const Run* run : {&first, &second}) {
      QVERIFY2(run->exitCode == 0, qPrintable(run->Report()));
      QVERIFY2(run->out.startsWith(QLatin1String("settings: sound off")),
               qPrintable(run->Report()));
      QVERIFY2(!run->err.contains(QLatin1String("galop.settings")), qPrintable(run->Report()));
    }
    QVERIFY2(changed.exitCode == 0, qPrintable(changed.Report()));
    QVERIFY2(Count(changed.err, QStringLiteral("galop\\.settings: cannot write settings to \\S+; "
                                               "playing on")) == 1,
             qPrintable(changed.Report()));
    QVERIFY2(Count(changed.err, QStringLiteral("galop\\.settings: ")) == 1,
             qPrintable(changed.Report()));
  }

  // A configuration folder that cannot be written to: the game plays on and
  // says once that the settings will not be kept.
  void anUnwritableFolderLeavesSettingsUnkept() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A file where the folder should be, which no one can write into.
    QFile blocker(home.filePath(QStringLiteral("galop")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto env = Playing(1, home.path());
    env.insert(QStringLiteral("GALOP_AUTOPLAY_ACTIONS"), QStringLiteral("sound,sound,trueOdds"));
    const Run run = RunProgram({}, env);
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.contains(QLatin1String("race 1 places")), qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("galop\\.settings: .*will not be kept")) == 1,
             qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("galop\\.settings: ")) == 1, qPrintable(run.Report()));
  }

 private:
  // The environment of a game that plays `races` races fast by itself and
  // tells its settings, cards and places, its settings kept under `home`.
  QMap<QString, QString> Playing(int races, const QString& home = QString()) {
    return {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
            {QStringLiteral("GALOP_AUTOPLAY"), QString::number(races == 0 ? 1 : races)},
            {QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1")},
            {QStringLiteral("GALOP_AUTOPLAY_WAIT_MS"), QStringLiteral("50")},
            {QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1")},
            {QStringLiteral("XDG_CONFIG_HOME"), home.isEmpty() ? config_.path() : home}};
  }

  QTemporaryDir config_;
};

QTEST_MAIN(ProgramShellTest)
#include "tst_program_shell.moc"
