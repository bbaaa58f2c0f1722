#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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
  const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
  int n = 0;
  for (auto it = re.globalMatch(text); it.hasNext(); it.next()) ++n;
  return n;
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
      for (const char* also : {"--mute", "--version", "--help"})
        QVERIFY2(run.out.contains(QLatin1String(also)), also);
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
  }

  void mistakesAreToldWithTheUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Run run = RunProgram(args, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                      {QStringLiteral("DISPLAY"), QString()},
                                      {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    QVERIFY2(run.exitCode > 0, qPrintable(run.Report()));
    const QStringList lines = run.err.split(u'\n');
    QVERIFY2(lines.first().startsWith(QLatin1String("galop: ")) && lines.first().contains(says),
             qPrintable(run.Report()));
    QVERIFY2(run.err.contains(QLatin1String("Usage: ")), qPrintable(run.Report()));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.Report()));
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

  // A settings file that cannot be read or makes no sense: the game starts
  // with the defaults and says so once; a malformed one is kept aside.
  void badSettingsFilesGiveTheDefaults_data() {
    QTest::addColumn<QByteArray>("content");  // empty: a folder in the file's place
    QTest::addColumn<QString>("says");
    QTest::newRow("unreadable") << QByteArray() << QStringLiteral("cannot be read");
    QTest::newRow("not a switch") << QByteArray("[General]\nsound=banana\n")
                                  << QStringLiteral("is malformed");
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
    } else {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(content);
    }
    const Run run = RunProgram({}, Playing(1, home.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.Report()));
    QVERIFY2(run.out.startsWith(QLatin1String("settings: sound on, true odds on")),
             qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("^galop\\.settings: .*") + says) == 1,
             qPrintable(run.Report()));
    QVERIFY2(run.out.contains(QLatin1String("race 1 places")), qPrintable(run.Report()));
    if (!content.isEmpty()) {
      QFile aside(file + QStringLiteral(".bad"));
      QVERIFY(aside.open(QIODevice::ReadOnly));
      QCOMPARE(aside.readAll(), content);
    }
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
    QVERIFY2(Count(run.err, QStringLiteral("^galop\\.settings: .*will not be kept")) == 1,
             qPrintable(run.Report()));
    QVERIFY2(Count(run.err, QStringLiteral("^galop\\.settings: ")) == 1, qPrintable(run.Report()));
  }

 private:
  // The environment of a game that plays `races` races fast by itself and
  // tells its settings, cards and places, its settings kept under `home`.
  QMap<QString, QString> Playing(int races, const QString& home = QString()) {
    return {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
            {QStringLiteral("GALOP_AUTOPLAY"), QString::number(races == 0 ? 1 : races)},
            {QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1")},
            {QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1")},
            {QStringLiteral("XDG_CONFIG_HOME"), home.isEmpty() ? config_.path() : home}};
  }

  QTemporaryDir config_;
};

QTEST_MAIN(ProgramShellTest)
#include "tst_program_shell.moc"
