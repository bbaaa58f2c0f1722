// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <optional>

#include "SoundMix.h"
#include "SoundOutput.h"
#include "SoundPlayer.h"
#include "WaveFixtures.h"

using galop::MixSamples;
using galop::SoundOutput;
using galop::test::ValidWave;
using galop::test::WriteFile;

namespace {

// What the output was last asked to play, by length in milliseconds.
struct Asked {
  int onceMs = -1;  // -1: nothing
  int loopMs = -1;
  int plays = 0;
  int stops = 0;
};

int Ms(const MixSamples& samples) {
  if (!samples) return -1;
  return static_cast<int>(samples->size() / galop::kMixChannels * 1000 / galop::kMixRate);
}

// An output that is always there and plays nothing, keeping what it was
// asked.
class RecordingOutput final : public SoundOutput {
 public:
  explicit RecordingOutput(Asked& asked) : asked_(asked) {}
  bool Present() const override { return true; }
  void Play(MixSamples once, MixSamples loop) override {
    asked_.onceMs = Ms(once);
    asked_.loopMs = Ms(loop);
    ++asked_.plays;
  }
  void Stop() override { asked_ = {-1, -1, asked_.plays, asked_.stops + 1}; }
  std::optional<std::chrono::milliseconds> StillToHear() const override { return std::nullopt; }

 private:
  Asked& asked_;
};

// Reads `frames` frames from the mix as the stream would, as sample values
// of the left channel.
std::vector<int> Read(galop::SoundMix& mix, int frames,
                      std::optional<galop::SoundMix::Reader> reader = std::nullopt) {
  std::vector<std::int16_t> data(static_cast<std::size_t>(frames * galop::kMixChannels), -1);
  if (reader)
    mix.Fill(*reader, data.data(), frames);
  else
    mix.Fill(data.data(), frames);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i)
    left.push_back(data[static_cast<std::size_t>(i * galop::kMixChannels)]);
  return left;
}

MixSamples Ramp(int first, int frames) {
  auto samples = std::make_shared<std::vector<std::int16_t>>();
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < galop::kMixChannels; ++c)
      samples->push_back(static_cast<std::int16_t>(first + f));
  return samples;
}

}  // namespace

// What the sound player asks of its one stream: the fanfare joined to the
// hoof-beats, a loop asked for again played on, any new play replacing the
// last; and what the stream reads from the mix, sample by sample.
class SoundLoopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    QVERIFY(WriteFile(dir_.filePath("trumpet.wav"), ValidWave(44100, 300)));
    QVERIFY(WriteFile(dir_.filePath("hizume.wav"), ValidWave(44100, 100)));
  }

  void theRaceAsksTheStreamAsItShould() {
    Asked asked;
    galop::SoundPlayer sound({dir_.path()}, std::make_unique<RecordingOutput>(asked));
    // The race start: the fanfare with the hoof-beats joined on.
    sound.PlayThenLoop("trumpet.wav", "hizume.wav");
    QCOMPARE(asked.onceMs, 300);
    QCOMPARE(asked.loopMs, 100);
    // The race clock starts and asks for the loop: it is already on its way.
    sound.PlayLoop("hizume.wav");
    QCOMPARE(asked.plays, 1);
    // The end tick.
    sound.Stop();
    QCOMPARE(asked.loopMs, -1);
    // Unmuting asks for the loop again, which now starts.
    sound.PlayLoop("hizume.wav");
    QCOMPARE(asked.plays, 2);
    QCOMPARE(asked.onceMs, -1);
    QCOMPARE(asked.loopMs, 100);
    // A sound played once replaces the loop.
    sound.PlayOnce("trumpet.wav");
    QCOMPARE(asked.onceMs, 300);
    QCOMPARE(asked.loopMs, -1);
  }

  // The loop follows the last sample of the sound played once, then runs
  // round from its first sample; stopped, the stream reads silence.
  void theMixJoinsTheLoopWithoutAGap() {
    galop::SoundMix mix;
    mix.Play(Ramp(100, 3), Ramp(200, 2));
    QCOMPARE(Read(mix, 9), (std::vector<int>{100, 101, 102, 200, 201, 200, 201, 200, 201}));
    QCOMPARE(Read(mix, 2), (std::vector<int>{200, 201}));
    mix.Stop();
    QCOMPARE(Read(mix, 3), (std::vector<int>{0, 0, 0}));
    QCOMPARE(mix.OnceFramesToHear(0), std::nullopt);
    mix.Play(nullptr, Ramp(300, 2));  // a new loop starts from its first sample
    QCOMPARE(Read(mix, 3), (std::vector<int>{300, 301, 300}));
  }

  // How much of the sound played once is still to be heard is counted from
  // the frame where the stream began it, against what the speakers played.
  void theOnceSoundIsHeardToItsEnd_data() {
    QTest::addColumn<int>("readBefore");  // silence the stream read before the play
    QTest::addColumn<int>("heard");       // frames of the stream the speakers played
    QTest::addColumn<int>("toHear");
    QTest::newRow("not read yet") << 0 << 0 << 1000;
    QTest::newRow("begun, nothing heard") << 0 << -1 << 1000;
    QTest::newRow("half heard") << 0 << 500 << 500;
    QTest::newRow("begun late in the stream") << 441 << 741 << 700;
    QTest::newRow("speakers not up to its start") << 441 << 400 << 1000;
    QTest::newRow("heard to its end") << 441 << 1441 << 0;
    QTest::newRow("long over") << 0 << 5000 << 0;
  }
  void theOnceSoundIsHeardToItsEnd() {
    QFETCH(int, readBefore);
    QFETCH(int, heard);
    QFETCH(int, toHear);
    galop::SoundMix mix;
    if (readBefore > 0) Read(mix, readBefore);
    mix.Play(Ramp(1, 1000), Ramp(5, 10));
    if (heard != 0) Read(mix, 2000);
    QCOMPARE(mix.OnceFramesToHear(std::max(heard, 0)), std::optional<std::int64_t>(toHear));
  }

  // A new stream counts from zero; what plays goes on in it from where it was.
  void aNewStreamCarriesOnWhatPlays() {
    galop::SoundMix mix;
    mix.Play(Ramp(1, 1000), nullptr);
    Read(mix, 400);
    mix.Rewind();
    QCOMPARE(mix.OnceFramesToHear(0), std::optional<std::int64_t>(600));
    QCOMPARE(Read(mix, 1), std::vector<int>{401});
  }

  // A stream opened before the old one closes takes the mix's read: the old
  // one, still asking, reads silence and takes nothing from the new one.
  void onlyTheNewestStreamReadsTheMix() {
    galop::SoundMix mix;
    mix.Play(Ramp(1, 100), nullptr);
    const galop::SoundMix::Reader old = mix.Rewind();
    QCOMPARE(Read(mix, 3, old), (std::vector<int>{1, 2, 3}));
    const galop::SoundMix::Reader fresh = mix.Rewind();
    QCOMPARE(Read(mix, 2, old), (std::vector<int>{0, 0}));
    QCOMPARE(Read(mix, 2, fresh), (std::vector<int>{4, 5}));
    QCOMPARE(Read(mix, 4, old), (std::vector<int>{0, 0, 0, 0}));
    QCOMPARE(mix.FramesRead(), std::int64_t{2});
    QCOMPARE(Read(mix, 1, fresh), std::vector<int>{6});
  }

  // A file at another rate or with one channel plays at the mix's rate, as
  // long as it lasts.
  void soundsAreMadeReadyInTheMixFormat_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("44.1 kHz mono") << 44100 << 1;
    QTest::newRow("22.05 kHz stereo") << 22050 << 2;
    QTest::newRow("48 kHz mono") << 48000 << 1;
  }
  void soundsAreMadeReadyInTheMixFormat() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    galop::SoundClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    for (int f = 0; f < rate / 2; ++f)  // half a second
      for (int c = 0; c < channels; ++c) clip.samples.push_back(static_cast<std::int16_t>(c + 1));
    const MixSamples mixed = galop::ToMixSamples(clip);
    QVERIFY(mixed);
    QCOMPARE(static_cast<int>(mixed->size()), galop::kMixRate / 2 * galop::kMixChannels);
    QCOMPARE((*mixed)[0], std::int16_t{1});
    QCOMPARE((*mixed)[1], static_cast<std::int16_t>(channels == 2 ? 2 : 1));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(SoundLoopTest)
#include "tst_sound_loop.moc"
