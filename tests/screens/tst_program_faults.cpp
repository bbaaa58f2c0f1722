#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "../assets/WaveFixtures.h"

using galop::test::BadSoundFiles;
using galop::test::GoodSoundFile;
using galop::test::PutSoundFile;
using galop::test::SoundFileCase;
using galop::test::WriteFile;

namespace {

constexpr int kRaces = 3;
constexpr int kFanfareMs = 200;  // the good fanfare the working folder holds
constexpr int kHoofBeatsMs = 100;

// A fontconfig setup that knows no font at all.
QString WriteFontlessConfig(const QDir& folder) {
  folder.mkpath(QStringLiteral("no-fonts"));
  folder.mkpath(QStringLiteral("font-cache"));
  const QString config = folder.filePath(QStringLiteral("fonts.conf"));
  WriteFile(config,
            QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                .arg(folder.filePath(QStringLiteral("no-fonts")),
                     folder.filePath(QStringLiteral("font-cache")))
                .toUtf8());
  return config;
}

}  // namespace

// The real program, started in a working folder holding bad sound files, or
// on a machine without sound output or Japanese fonts: it starts, each race
// starts no later than the fanfare allows, the game goes round its loop, and
// the cause is told once on stderr, not again with every race.
class ProgramFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(QStringLiteral(GALOP_PROGRAM)).isExecutable(), GALOP_PROGRAM);
    // A copy of the program in a folder of its own, so the good sounds kept
    // beside the built program are not found in place of the bad ones.
    QVERIFY(programDir_.isValid());
    const QString bin = programDir_.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    program_ = bin + QStringLiteral("/galop");
    QVERIFY(QFile::copy(QStringLiteral(GALOP_PROGRAM), program_));
  }

  void gameGoesOnWhateverGoesWrong_data() {
    QTest::addColumn<SoundFileCase>("fanfare");
    QTest::addColumn<SoundFileCase>("hoofBeats");
    QTest::addColumn<bool>("noFonts");
    QTest::addColumn<QString>("cause");  // the line that must say what is wrong, once

    const SoundFileCase goodFanfare = GoodSoundFile(kFanfareMs);
    const SoundFileCase goodHoofBeats = GoodSoundFile(kHoofBeatsMs);
    for (const auto& [name, file] : BadSoundFiles()) {
      const auto cause = [&](const char* sound) {
        return QStringLiteral("sound file .*%1 %2")
            .arg(QString::fromLatin1(sound), QRegularExpression::escape(file.cause));
      };
      QTest::newRow(qPrintable(QStringLiteral("fanfare %1").arg(name)))
          << file << goodHoofBeats << false << cause("trumpet\\.wav");
      QTest::newRow(qPrintable(QStringLiteral("hoof-beats %1").arg(name)))
          << goodFanfare << file << false << cause("hizume\\.wav");
    }
    const QString silence = QStringLiteral("no audio output device");
    QTest::newRow("no audio device") << goodFanfare << goodHoofBeats << false << silence;
    QTest::newRow("no Japanese font")
        << goodFanfare << goodHoofBeats << true << QStringLiteral("no Japanese font found");
  }

  void gameGoesOnWhateverGoesWrong() {
    QFETCH(SoundFileCase, fanfare);
    QFETCH(SoundFileCase, hoofBeats);
    QFETCH(bool, noFonts);
    QFETCH(QString, cause);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir folder(work.path());
    QVERIFY(PutSoundFile(folder, QStringLiteral("trumpet.wav"), fanfare));
    QVERIFY(PutSoundFile(folder, QStringLiteral("hizume.wav"), hoofBeats));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(kRaces));
    env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("1"));
    // No sound server to reach, whatever this machine has.
    env.insert(QStringLiteral("PULSE_SERVER"), folder.filePath(QStringLiteral("no-such-server")));
    // Data folders without the game's sounds, even where it is installed.
    QVERIFY(folder.mkpath(QStringLiteral("no-data")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("no-data")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), folder.filePath(QStringLiteral("no-data")));
    if (noFonts) env.insert(QStringLiteral("FONTCONFIG_FILE"), WriteFontlessConfig(folder));

    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(work.path());
    game.start(program_, {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    if (!game.waitForFinished(120000)) {
      game.kill();
      game.waitForFinished();
      QFAIL(qPrintable(QStringLiteral("still running; it printed:\n") +
                       QString::fromUtf8(game.readAllStandardOutput())));
    }
    const QString out = QString::fromUtf8(game.readAllStandardOutput());
    const QString err = QString::fromUtf8(game.readAllStandardError());
    const QString report = QStringLiteral("\nstdout:\n%1\nstderr:\n%2").arg(out, err);
    QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1").arg(game.exitCode()) + report));

    // The whole loop, race after race, back to a new card each time.
    QVERIFY2(out.startsWith(QStringLiteral("panel shown\n")), qPrintable(report));
    const int allowedMs = fanfare.playsMs + 1000;
    for (int race = 1; race <= kRaces; ++race) {
      const QRegularExpression started(
          QStringLiteral("^race %1 started after (\\d+) ms$").arg(race),
          QRegularExpression::MultilineOption);
      const QRegularExpressionMatch match = started.match(out);
      QVERIFY2(match.hasMatch(), qPrintable(report));
      QVERIFY2(match.captured(1).toInt() <= allowedMs, qPrintable(report));
      QVERIFY2(
          out.contains(QStringLiteral("race %1 settled\ncard %2 shown\n").arg(race).arg(race + 1)),
          qPrintable(report));
    }

    // One line tells the cause, once; no line comes back with every race.
    const QRegularExpression causeLine(QStringLiteral("^galop\\.\\w+: .*") + cause,
                                       QRegularExpression::MultilineOption);
    int told = 0;
    for (auto it = causeLine.globalMatch(err); it.hasNext(); it.next()) ++told;
    QVERIFY2(told == 1, qPrintable(QStringLiteral("told %1 times").arg(told) + report));
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
      QVERIFY2(lines.count(line) < kRaces, qPrintable(QStringLiteral("repeated: ") + line));
  }

 private:
  QTemporaryDir programDir_;
  QString program_;
};

QTEST_MAIN(ProgramFaultsTest)
#include "tst_program_faults.moc"
