#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "QtSoundService.h"
#include "SoundOutput.h"
#include "WaveFixtures.h"

using galop::SoundOutput;
using galop::SoundVoice;
using galop::test::ValidWave;
using galop::test::WriteFile;

namespace {

// What one sound is doing on the recording output.
struct VoiceState {
  bool playing = false;
  int loops = 0;  // of the last play
  std::function<void()> broken;
};

// An output that is always there and plays nothing, keeping what each voice
// was last asked to do, by file name.
class RecordingOutput final : public SoundOutput {
 public:
  explicit RecordingOutput(std::map<QString, VoiceState>& voices) : voices_(voices) {}

  bool Present() const override { return true; }

  std::unique_ptr<SoundVoice> Open(const QString& path, std::function<void()> broken) override {
    VoiceState& state = voices_[QFileInfo(path).fileName()];
    state.broken = std::move(broken);
    return std::make_unique<Voice>(state);
  }

 private:
  class Voice final : public SoundVoice {
   public:
    explicit Voice(VoiceState& state) : state_(state) {}
    void Play(int loops) override {
      state_.playing = true;
      state_.loops = loops;
    }
    void Stop() override { state_.playing = false; }

   private:
    VoiceState& state_;
  };

  std::map<QString, VoiceState>& voices_;
};

// "trumpet.wav once" or "hizume.wav forever" for each sound that plays.
QStringList Playing(const std::map<QString, VoiceState>& voices) {
  QStringList playing;
  for (const auto& [name, state] : voices) {
    if (!state.playing) continue;
    const QString how = state.loops == SoundVoice::kForever ? QStringLiteral("forever")
                        : state.loops == 1                  ? QStringLiteral("once")
                                           : QStringLiteral("%1 times").arg(state.loops);
    playing << name + u' ' + how;
  }
  return playing;
}

}  // namespace

// What the sound player asks of the output, on a machine with or without a
// real one: the fanfare plays once, the hoof-beats play until stopped, and
// any new play first stops the sound that plays.
class SoundLoopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    QVERIFY(WriteFile(dir_.filePath("trumpet.wav"), ValidWave(22050, 300)));
    QVERIFY(WriteFile(dir_.filePath("hizume.wav"), ValidWave(22050, 100)));
  }

  void eachPlayLoopsAsAsked_data() {
    QTest::addColumn<QStringList>("calls");  // "once:file", "loop:file" or "stop"
    QTest::addColumn<QStringList>("playing");
    const QString fanfare = QStringLiteral("once:trumpet.wav");
    const QString hoofBeats = QStringLiteral("loop:hizume.wav");
    const QString stop = QStringLiteral("stop");
    QTest::newRow("the fanfare plays once")
        << QStringList{fanfare} << QStringList{QStringLiteral("trumpet.wav once")};
    QTest::newRow("the hoof-beats play until stopped")
        << QStringList{hoofBeats} << QStringList{QStringLiteral("hizume.wav forever")};
    QTest::newRow("the hoof-beats take over from the fanfare")
        << QStringList{fanfare, hoofBeats} << QStringList{QStringLiteral("hizume.wav forever")};
    QTest::newRow("the end of the race stops them")
        << QStringList{fanfare, hoofBeats, stop} << QStringList{};
    QTest::newRow("the next race loops again")
        << QStringList{fanfare, hoofBeats, stop, fanfare, hoofBeats}
        << QStringList{QStringLiteral("hizume.wav forever")};
    QTest::newRow("a loop played once after looping plays once")
        << QStringList{hoofBeats, QStringLiteral("once:hizume.wav")}
        << QStringList{QStringLiteral("hizume.wav once")};
  }

  void eachPlayLoopsAsAsked() {
    QFETCH(QStringList, calls);
    QFETCH(QStringList, playing);
    std::map<QString, VoiceState> voices;
    galop::QtSoundService sound({dir_.path()}, std::make_unique<RecordingOutput>(voices));
    for (const QString& call : calls) {
      const QString name = call.section(u':', 1);
      if (call.startsWith(QStringLiteral("once:")))
        sound.PlayOnce(name);
      else if (call.startsWith(QStringLiteral("loop:")))
        sound.PlayLoop(name);
      else
        sound.Stop();
    }
    QCOMPARE(Playing(voices), playing);
  }

  // The output fails to decode a file it was given: said once, and from then
  // on that sound is of no length and never played again.
  void aSoundTheOutputCannotDecodeIsDroppedOnce() {
    std::map<QString, VoiceState> voices;
    galop::QtSoundService sound({dir_.path()}, std::make_unique<RecordingOutput>(voices));
    QCOMPARE(sound.Length("trumpet.wav").count(), 300);
    QVERIFY(voices["trumpet.wav"].broken);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^sound file .*trumpet\\.wav could not be "
                                            "decoded by the player"));
    voices["trumpet.wav"].broken();
    voices["trumpet.wav"].broken();  // a second error signal says nothing more
    QCOMPARE(sound.Length("trumpet.wav").count(), 0);
    sound.PlayOnce("trumpet.wav");
    QVERIFY(!voices["trumpet.wav"].playing);

    sound.PlayLoop("hizume.wav");  // the other sound plays on
    QCOMPARE(Playing(voices), QStringList{QStringLiteral("hizume.wav forever")});
  }

 private:
  QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(SoundLoopTest)
#include "tst_sound_loop.moc"
