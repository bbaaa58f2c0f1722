// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "SoundEnvironment.h"
#include "SoundOutputChooser.h"
#include "SoundPlayer.h"
#include "WaveFixtures.h"

using galop::test::BadSoundFiles;
using galop::test::GoodSoundFile;
using galop::test::PutSoundFile;
using galop::test::SoundFileCase;
using galop::test::ValidWave;
using galop::test::WaveBytes;
using galop::test::WriteFile;

namespace {

// Counts the lines that say there is no audio output, from any thread, and
// passes every line on to the test's own handler.
class NoOutputLines {
 public:
  NoOutputLines() {
    count_ = 0;
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~NoOutputLines() { qInstallMessageHandler(previous_); }
  NoOutputLines(const NoOutputLines&) = delete;
  NoOutputLines& operator=(const NoOutputLines&) = delete;
  int Count() const { return count_.load(); }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("no audio output device"))) ++count_;
    previous_(type, context, message);
  }
  static inline std::atomic<int> count_{0};
  static inline QtMessageHandler previous_ = nullptr;
};

QByteArray RandomBytes(qsizetype count) {
  QByteArray bytes(count, Qt::Uninitialized);
  QRandomGenerator random(7);
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

// The sound calls must return, whatever the file holds. One that hangs
// fails the run here after a generous limit instead of stalling the suite
// until the test runner gives up on it.
class Watchdog {
 public:
  explicit Watchdog(const char* what)
      : what_(what), thread_([this] {
          std::unique_lock lock(mutex_);
          if (!returned_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; }))
            qFatal("%s did not return within 30 s", what_);
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    returned_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  const char* what_;
  std::mutex mutex_;
  std::condition_variable returned_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace

// The sound player on the desktop's output, run where there may be no audio output
// at all: whatever the files hold, every call returns at once and the game
// goes on.
class SoundPlayerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { galop::SetSoundEnvironment(); }

  void playsAndStopsPromptlyWhateverTheFile_data() {
    QTest::addColumn<SoundFileCase>("file");
    QTest::newRow("valid") << GoodSoundFile(400);
    for (const auto& [name, file] : BadSoundFiles()) QTest::newRow(name) << file;
  }
  void playsAndStopsPromptlyWhateverTheFile() {
    QFETCH(SoundFileCase, file);
    QTemporaryDir dir;
    QVERIFY(PutSoundFile(QDir(dir.path()), "trumpet.wav", file));
    // The line that names what is wrong.
    if (!file.cause.isEmpty()) {
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression("^sound file .*trumpet\\.wav " +
                                              QRegularExpression::escape(file.cause)));
    }
    if (file.playsMs > 0 && !galop::DesktopSoundOutput()->Present()) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no audio output device"));
    }

    galop::SoundPlayer sound({dir.path()});
    {
      const Watchdog watchdog("reading and playing trumpet.wav");
      QCOMPARE(sound.Length("trumpet.wav").count(), file.playsMs);
      sound.PlayOnce("trumpet.wav");
      sound.PlayLoop("trumpet.wav");
      sound.Stop();
      sound.PlayLoop("trumpet.wav");
    }
    // Once the stream has opened (or failed to), play and stop again.
    const Watchdog watchdog("playing trumpet.wav again");
    sound.PlayThenLoop("trumpet.wav", "trumpet.wav");
    QVERIFY(sound.StillToHear().value_or(std::chrono::milliseconds(0)).count() <= file.playsMs);
    sound.Stop();
  }

  void tellsEachFaultOnceAcrossRaces() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("hizume.wav"), RandomBytes(100)));
    QVERIFY(WriteFile(dir.filePath("gate.wav"), WaveBytes(44100, 16, 0xFFFFFF00u, 882)));
    galop::SoundPlayer sound({dir.path()});

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^sound file trumpet\\.wav not found \\(looked in "
                                            ".*\\); playing the default beep instead$"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^sound file .*hizume\\.wav cannot be played "
                                            "\\(.*\\); playing the default beep instead$"));
    // A file cut short still plays what it holds, and says why it is short.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^sound file .*gate\\.wav is cut short \\(its "
                                            "header claims 4294967040 bytes of sound, the file "
                                            "holds 882\\); playing what is there$"));
    // A machine without an output says so once, from the output's own
    // thread and whenever it finds out: counted, not awaited.
    const NoOutputLines noOutput;
    for (int race = 0; race < 3; ++race) {
      sound.Length("trumpet.wav");
      sound.PlayOnce("trumpet.wav");
      sound.PlayLoop("hizume.wav");
      sound.PlayOnce("gate.wav");
      sound.Stop();
    }
    // A second race adds no line: any further warning now fails the test.
    QTest::failOnWarning(QRegularExpression("^sound file"));
    sound.PlayOnce("trumpet.wav");
    sound.PlayLoop("hizume.wav");
    sound.PlayOnce("gate.wav");
    sound.Stop();
    QTest::qWait(2000);
    QVERIFY2(noOutput.Count() <= 1, qPrintable(QString::number(noOutput.Count())));
  }

  // Where no output finds anything to play on, silence is chosen.
  void saysOnceThatThereIsNoAudioOutput() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("hizume.wav"), ValidWave(22050, 200)));
    galop::SoundPlayer sound({dir.path()}, galop::ChooseSoundOutput({}));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("^no audio output device; the game plays on without sound"));
    sound.PlayLoop("hizume.wav");
    QTest::failOnWarning(QRegularExpression("^(sound file|no audio output)"));
    sound.PlayLoop("hizume.wav");
    sound.Stop();
  }

  void keepsWhatItReadOnFirstUse() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("trumpet.wav"), ValidWave(22050, 300)));
    galop::SoundPlayer sound({dir.path()});
    QCOMPARE(sound.Length("trumpet.wav").count(), 300);
    // Later races neither look the file up again nor reread it.
    QVERIFY(QFile::remove(dir.filePath("trumpet.wav")));
    QCOMPARE(sound.Length("trumpet.wav").count(), 300);
  }
};

QTEST_MAIN(SoundPlayerTest)
#include "tst_sound_player.moc"
