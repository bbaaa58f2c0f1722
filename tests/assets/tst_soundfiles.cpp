#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "SoundClip.h"
#include "SoundFiles.h"
#include "WaveFixtures.h"

using galop::test::ValidWave;
using galop::test::WaveBytes;
using galop::test::WriteFile;

// Finding the sound files by bare name, and reading how long they last.
class SoundFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void searchesWorkingDirThenProgramDirThenDataDir() {
    const QStringList folders = galop::SoundSearchFolders();
    QCOMPARE(folders.size(), 4);
    QCOMPARE(folders[0], QDir::currentPath());
    QCOMPARE(folders[1], QCoreApplication::applicationDirPath());
    // An unpacked or moved install: share/galop beside the program's folder.
    QCOMPARE(QDir(folders[2]),
             QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/galop")));
    QVERIFY(QDir::isAbsolutePath(folders[2]));
    QVERIFY(QDir::isAbsolutePath(folders[3]));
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

  void lengthComesFromTheFileAndNeverExceedsItsBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<QString>("note");  // what the clip says of a file that still plays
    QTest::newRow("valid, 22050 Hz") << ValidWave(22050, 500) << 500 << 500 << "";
    QTest::newRow("valid, 44100 Hz") << ValidWave(44100, 3000) << 3000 << 3000 << "";
    QTest::newRow("8-bit") << WaveBytes(8000, 8, 8000, 8000) << 1000 << 1000 << "";
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << "";
    QTest::newRow("header only") << WaveBytes(44100, 16, 0, 0) << 0 << 0 << "";
    QByteArray noise(100, Qt::Uninitialized);
    QRandomGenerator random(20240607);
    for (char& c : noise) c = static_cast<char>(random.bounded(256));
    QTest::newRow("100 random bytes") << noise << 0 << 0 << "";
    // Claims one second, holds 1000 bytes: about 11 ms.
    QTest::newRow("data cut short")
        << WaveBytes(44100, 16, 88200, 1000) << 11 << 12
        << "is cut short (its header claims 88200 bytes of sound, the file holds 1000)";
    QTest::newRow("huge claimed size")
        << WaveBytes(44100, 16, 0xFFFFFFF0u, 88200) << 1000 << 1000
        << "is cut short (its header claims 4294967280 bytes of sound, the file holds 88200)";
    QTest::newRow("longer than the cap")
        << WaveBytes(8000, 8, 320000, 320000) << 30000 << 30000 << "";
    QTest::newRow("A-law, which the player cannot play")
        << WaveBytes(8000, 8, 8000, 8000, 6) << 0 << 0 << "";
  }
  void lengthComesFromTheFileAndNeverExceedsItsBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString path = dir.filePath("sound.wav");
    QVERIFY(WriteFile(path, bytes));
    const galop::SoundClip clip = galop::ReadSoundClip(path);
    const auto ms = clip.Length().count();
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString::number(ms)));
    QCOMPARE(clip.problem.isEmpty(), maxMs > 0);
    QCOMPARE(clip.note, note);
  }

  void nothingToReadWhereThereIsNoFile() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.wav"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.wav")).constData(), 0600), 0);
    for (const char* name : {"missing.wav", "folder.wav", "pipe.wav"}) {
      // Reading a pipe would wait for a writer that never comes: read on a
      // thread, and should it still wait after a generous limit, be that
      // writer so the thread can end, and fail.
      const QString path = dir.filePath(name);
      auto reading = std::async(std::launch::async, [path] { return galop::ReadSoundClip(path); });
      if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        reading.wait();
        QFAIL(qPrintable(QStringLiteral("%1: the reader waited on the file").arg(name)));
      }
      const galop::SoundClip clip = reading.get();
      QVERIFY(clip.IsEmpty());
      QCOMPARE(clip.Length().count(), 0);
      QVERIFY(!clip.problem.isEmpty());
    }
  }

  // The player is handed a copy whose header states exactly the data it
  // holds; a header that lies would leave it waiting for data forever.
  void cleanCopyStatesExactlyTheDataItHolds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dataBytes");
    QTest::newRow("valid") << ValidWave(22050, 100) << 4410;
    QTest::newRow("data cut short") << WaveBytes(44100, 16, 88200, 1000) << 1000;
    QTest::newRow("huge claimed size") << WaveBytes(22050, 16, 0xFFFFFFF0u, 4410) << 4410;
    QTest::newRow("8-bit, made 16-bit") << WaveBytes(8000, 8, 800, 800) << 1600;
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
