// SPDX-License-Identifier: MIT
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "../assets/WaveFixtures.h"

using galop::test::BadSoundFiles;
using galop::test::GoodSoundFile;
using galop::test::PutSoundFile;
using galop::test::SoundFileCase;
using galop::test::WriteFile;

namespace {

constexpr int kRaces = 3;
// How long the program may take to reach its next milestone, on a machine
// however busy: far beyond what it needs, and short enough that a program
// that is stuck fails the case within a minute.
constexpr int kMilestoneLimitMs = 30000;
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

// Reads the program's stdout line by line, each line waited for with its own
// limit, and keeps all it has read for the report.
class Milestones {
 public:
  explicit Milestones(QProcess& program) : program_(program) {}

  // Empty when the next line matches `pattern`; otherwise what went wrong.
  QString Next(const QString& pattern) {
    const QRegularExpression expected(QStringLiteral("^%1$").arg(pattern));
    QDeadlineTimer limit(kMilestoneLimitMs);
    while (!program_.canReadLine()) {
      if (program_.state() == QProcess::NotRunning && !program_.canReadLine())
        return QStringLiteral("ended before \"%1\"").arg(pattern);
      if (limit.hasExpired())
        return QStringLiteral("no \"%1\" within %2 ms").arg(pattern).arg(kMilestoneLimitMs);
      program_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limit.remainingTime())));
    }
    const QString line = QString::fromUtf8(program_.readLine()).chopped(1);
    read_ += line + u'\n';
    if (!expected.match(line).hasMatch())
      return QStringLiteral("\"%1\" where \"%2\" was due").arg(line, pattern);
    return {};
  }

  QString Read() const { return read_; }

 private:
  QProcess& program_;
  QString read_;
};

}  // namespace

// The real program, started in a working folder holding bad sound files, or
// on a machine without sound output or Japanese fonts: it starts, every race
// starts and is settled, the game goes round its loop and quits, and the cause
// is told once on stderr, not again with every race. Each milestone has its
// own limit, so a program that gets stuck fails at once, saying where.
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
        << goodFanfare << goodHoofBeats << true << QStringLiteral("No Japanese font found");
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
    env.insert(QStringLiteral("GALOP_AUTOPLAY_WAIT_MS"), QStringLiteral("50"));
    // No sound server to reach, whatever this machine has.
    env.insert(QStringLiteral("PULSE_SERVER"), folder.filePath(QStringLiteral("no-such-server")));
    // Data folders without the game's sounds, even where it is installed.
    QVERIFY(folder.mkpath(QStringLiteral("no-data")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("no-data")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), folder.filePath(QStringLiteral("no-data")));
    // A runtime folder of its own, as a desktop session gives: without one Qt
    // says so, which is this machine's business, not the game's.
    QVERIFY(folder.mkpath(QStringLiteral("runtime")));
    QVERIFY(QFile::setPermissions(
        folder.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    if (noFonts) env.insert(QStringLiteral("FONTCONFIG_FILE"), WriteFontlessConfig(folder));

    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(work.path());
    game.start(program_, {});
    QVERIFY2(game.waitForStarted(kMilestoneLimitMs), qPrintable(game.errorString()));

    // The whole loop in order, race after race, back to a new card each
    // time, then the quit.
    QStringList due{QStringLiteral("panel shown")};
    for (int race = 1; race <= kRaces; ++race)
      due << QStringLiteral("race %1 started after \\d+ ms at \\d+ ms").arg(race)
          << QStringLiteral("race %1 settled at \\d+ ms").arg(race)
          << QStringLiteral("card %1 shown").arg(race + 1);
    Milestones milestones(game);
    QString stuck;
    for (const QString& pattern : due) {
      stuck = milestones.Next(pattern);
      if (!stuck.isEmpty()) break;
    }
    if (stuck.isEmpty() && !game.waitForFinished(kMilestoneLimitMs))
      stuck = QStringLiteral("still running %1 ms after the quit").arg(kMilestoneLimitMs);
    if (game.state() != QProcess::NotRunning) {
      game.kill();
      game.waitForFinished(kMilestoneLimitMs);
    }
    const QString out = milestones.Read() + QString::fromUtf8(game.readAllStandardOutput());
    const QString err = QString::fromUtf8(game.readAllStandardError());
    const QString report = QStringLiteral("\nstdout:\n%1\nstderr:\n%2").arg(out, err);
    QVERIFY2(stuck.isEmpty(), qPrintable(stuck + report));
    QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1").arg(game.exitCode()) + report));

    // One line tells the cause, once; no line comes back with every race.
    // Not anchored: the sound library writes its own errors from its thread
    // and may start a line just before ours.
    const QRegularExpression causeLine(QStringLiteral("galop\\.\\w+: .*") + cause,
                                       QRegularExpression::MultilineOption);
    int told = 0;
    for (auto it = causeLine.globalMatch(err); it.hasNext(); it.next()) ++told;
    QVERIFY2(told == 1, qPrintable(QStringLiteral("told %1 times").arg(told) + report));
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
      QVERIFY2(lines.count(line) < kRaces, qPrintable(QStringLiteral("repeated: ") + line));
    // Without a sound device, the libraries that looked for one add nothing
    // of their own to it.
    if (cause == QStringLiteral("no audio output device"))
      QVERIFY2(lines.size() == 1, qPrintable(QStringLiteral("more than our one line") + report));
  }

 private:
  QTemporaryDir programDir_;
  QString program_;
};

QTEST_MAIN(ProgramFaultsTest)
#include "tst_program_faults.moc"
