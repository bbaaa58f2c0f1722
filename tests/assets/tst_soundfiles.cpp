// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "SoundClip.h"
#include "SoundFiles.h"
#include "WaveFixtures.h"

using galop::test::BadSoundFiles;
using galop::test::PutSoundFile;
using galop::test::SoundFileCase;
using galop::test::ValidWave;
using galop::test::WaveBytes;
using galop::test::WriteFile;

// Finding the sound files by bare name, and reading how long they last.
class SoundFilesTest : public QObject {
  Q_OBJECT
 private slots:
  // An installed game's sounds lie in the desktop's data folders, under
  // "galop"; the working directory still comes first.
  void findsInstalledSoundsUnlessTheWorkingDirectoryHoldsOne() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath("work") && dir.mkpath("home") && dir.mkpath("usr/share/galop"));
    qputenv("XDG_DATA_HOME", dir.filePath("home").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", dir.filePath("usr/share").toLocal8Bit());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.filePath("work")));
    const auto restore = qScopeGuard([&] {
      QDir::setCurrent(before);
      qunsetenv("XDG_DATA_HOME");
      qunsetenv("XDG_DATA_DIRS");
    });

    QCOMPARE(galop::FindSoundFile("trumpet.wav"), QString());
    QVERIFY(WriteFile(dir.filePath("usr/share/galop/trumpet.wav"), ValidWave(22050, 100)));
    QCOMPARE(galop::FindSoundFile("trumpet.wav"), dir.filePath("usr/share/galop/trumpet.wav"));
    // The player's own data folder before the system's.
    QVERIFY(dir.mkpath("home/galop"));
    QVERIFY(WriteFile(dir.filePath("home/galop/trumpet.wav"), ValidWave(22050, 100)));
    QCOMPARE(galop::FindSoundFile("trumpet.wav"), dir.filePath("home/galop/trumpet.wav"));
    QVERIFY(WriteFile(dir.filePath("work/trumpet.wav"), ValidWave(22050, 100)));
    QCOMPARE(galop::FindSoundFile("trumpet.wav"), dir.filePath("work/trumpet.wav"));
  }

  void findsTheFirstFolderHoldingTheFile_data() {
    QTest::addColumn<QStringList>("holding");  // which of the three folders hold the file
    QTest::addColumn<QString>("expected");
    QTest::newRow("all three") << QStringList{"work", "program", "data"} << "work";
    QTest::newRow("program and data") << QStringList{"program", "data"} << "program";
    QTest::newRow("data only") << QStringList{"data"} << "data";
    QTest::newRow("none") << QStringList{} << "";
  }
  void findsTheFirstFolderHoldingTheFile() {
    QFETCH(QStringList, holding);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QStringList folders;
    for (const char* folder : {"work", "program", "data"}) {
      QVERIFY(QDir(root.path()).mkdir(folder));
      folders << root.filePath(folder);
    }
    for (const QString& folder : holding) {
      QVERIFY(WriteFile(root.filePath(folder + "/trumpet.wav"), ValidWave(22050, 100)));
    }
    const QString found = galop::FindSoundFile("trumpet.wav", folders);
    QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected + "/trumpet.wav"));
  }

  void passesOverDirectoriesAndPipesOfThatName() {
    QTemporaryDir root;
    for (const char* folder : {"work", "program", "data"}) QVERIFY(QDir(root.path()).mkdir(folder));
    QVERIFY(QDir(root.filePath("work")).mkdir("trumpet.wav"));
    QCOMPARE(::mkfifo(QFile::encodeName(root.filePath("program/trumpet.wav")).constData(), 0600),
             0);
    const QStringList folders{root.filePath("work"), root.filePath("program"),
                              root.filePath("data")};
    QCOMPARE(galop::FindSoundFile("trumpet.wav", folders), QString());
    QVERIFY(WriteFile(root.filePath("data/trumpet.wav"), ValidWave(22050, 100)));
    QCOMPARE(galop::FindSoundFile("trumpet.wav", folders), root.filePath("data/trumpet.wav"));
  }

  // Files whose header tells the truth; the bad ones follow below.
  void lengthComesFromTheFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("ms");
    QTest::newRow("valid, 22050 Hz") << ValidWave(22050, 500) << 500;
    QTest::newRow("valid, 44100 Hz") << ValidWave(44100, 3000) << 3000;
    QTest::newRow("8-bit") << WaveBytes(8000, 8, 8000, 8000) << 1000;
    QTest::newRow("header only") << WaveBytes(44100, 16, 0, 0) << 0;
    // 1000 bytes hold about 11.3 ms: a race held for the length waits out the end.
    QTest::newRow("part of a millisecond") << WaveBytes(44100, 16, 1000, 1000) << 12;
    QTest::newRow("longer than the cap") << WaveBytes(8000, 8, 320000, 320000) << 30000;
    QTest::newRow("A-law, which the player cannot play") << WaveBytes(8000, 8, 8000, 8000, 6) << 0;
  }
  void lengthComesFromTheFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, ms);
    QTemporaryDir dir;
    const QString path = dir.filePath("sound.wav");
    QVERIFY(WriteFile(path, bytes));
    const galop::SoundClip clip = galop::ReadSoundClip(path);
    QCOMPARE(clip.Length().count(), ms);
    QCOMPARE(clip.problem.isEmpty(), ms > 0);
    QCOMPARE(clip.note, QString());
  }

  // The bad files the player and the program meet too: none gives more
  // sound than it holds, and one that still plays says why it is short.
  void readsABadFileForWhatItHolds_data() {
    QTest::addColumn<SoundFileCase>("file");
    for (const auto& [name, file] : BadSoundFiles()) QTest::newRow(name) << file;
  }
  void readsABadFileForWhatItHolds() {
    QFETCH(SoundFileCase, file);
    QTemporaryDir dir;
    QVERIFY(PutSoundFile(QDir(dir.path()), "sound.wav", file));
    const galop::SoundClip clip = galop::ReadSoundClip(dir.filePath("sound.wav"));
    QCOMPARE(clip.Length().count(), file.playsMs);
    if (file.playsMs > 0) {
      QCOMPARE(clip.problem, QString());
      QCOMPARE(clip.note, file.cause);
    } else {
      QVERIFY(clip.IsEmpty());
      QVERIFY(!clip.problem.isEmpty());
    }
  }

  // A pipe is never opened: nothing would ever be written to it, and the
  // game would wait on it for good.
  void nothingToReadFromAPipe() {
    QTemporaryDir dir;
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.wav")).constData(), 0600), 0);
    // Should the reader still wait after a generous limit, be the writer it
    // waits for, so the thread can end, and fail.
    const QString path = dir.filePath("pipe.wav");
    auto reading = std::async(std::launch::async, [path] { return galop::ReadSoundClip(path); });
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      reading.wait();
      QFAIL("the reader waited on the pipe");
    }
    const galop::SoundClip clip = reading.get();
    QVERIFY(clip.IsEmpty());
    QVERIFY(!clip.problem.isEmpty());
  }

  // The player is handed a copy whose header states exactly the data it
  // holds; a header that lies would leave it waiting for data forever.
  void cleanCopyStatesExactlyTheDataItHolds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dataBytes");
    QTest::newRow("valid") << ValidWave(22050, 100) << 4410;
    QTest::newRow("8-bit, made 16-bit") << WaveBytes(8000, 8, 800, 800) << 1600;
    // The bad files that still play hold 16-bit data after a 44-byte header.
    for (const auto& [name, file] : BadSoundFiles()) {
      if (file.playsMs > 0) QTest::newRow(name) << file.bytes << int(file.bytes.size() - 44);
    }
  }
  void cleanCopyStatesExactlyTheDataItHolds() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, dataBytes);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("in.wav"), bytes));
    const galop::SoundClip clip = galop::ReadSoundClip(dir.filePath("in.wav"));
    QVERIFY(galop::WriteSoundClip(clip, dir.filePath("out.wav")));

    QFile out(dir.filePath("out.wav"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray copy = out.readAll();
    const qsizetype data = copy.indexOf("data");
    QVERIFY(data > 0);
    QCOMPARE(qFromLittleEndian<quint32>(copy.constData() + data + 4), quint32(dataBytes));
    QCOMPARE(copy.size(), data + 8 + dataBytes);
    QCOMPARE(qFromLittleEndian<quint32>(copy.constData() + 4), quint32(copy.size() - 8));
    QCOMPARE(galop::ReadSoundClip(dir.filePath("out.wav")).Length(), clip.Length());
  }
};

QTEST_GUILESS_MAIN(SoundFilesTest)
#include "tst_soundfiles.moc"
