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
using galop::SoundMix;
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
  bool Present() override { return true; }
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

// Reads `frames` frames from the mix as the stream of `reader` would, as
// sample values of the left channel.
std::vector<int> Read(SoundMix& mix, SoundMix::Reader reader, int frames) {
  std::vector<std::int16_t> data(static_cast<std::size_t>(frames * galop::kMixChannels), -1);
  mix.Fill(reader, data.data(), frames);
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

Q_DECLARE_METATYPE(galop::SoundMix::Resume)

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
    SoundMix mix;
    const SoundMix::Reader stream = mix.Rewind(SoundMix::Resume::kWhereItWas);
    mix.Play(Ramp(100, 3), Ramp(200, 2));
    QCOMPARE(Read(mix, stream, 9), (std::vector<int>{100, 101, 102, 200, 201, 200, 201, 200, 201}));
    QCOMPARE(Read(mix, stream, 2), (std::vector<int>{200, 201}));
    mix.Stop();
    QCOMPARE(Read(mix, stream, 3), (std::vector<int>{0, 0, 0}));
    QCOMPARE(mix.OnceFramesToHear(0), std::nullopt);
    mix.Play(nullptr, Ramp(300, 2));  // a new loop starts from its first sample
    QCOMPARE(Read(mix, stream, 3), (std::vector<int>{300, 301, 300}));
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
    SoundMix mix;
    const SoundMix::Reader stream = mix.Rewind(SoundMix::Resume::kWhereItWas);
    if (readBefore > 0) Read(mix, stream, readBefore);
    mix.Play(Ramp(1, 1000), Ramp(5, 10));
    if (heard != 0) Read(mix, stream, 2000);
    QCOMPARE(mix.OnceFramesToHear(std::max(heard, 0)), std::optional<std::int64_t>(toHear));
  }

  // A new read counts from zero. What plays goes on from where it was when
  // the stream before plays out what it read (a stream opened before the
  // old one closes), and starts again from its first sample when what the
  // stream held is thrown away (a server's buffer dropped).
  void aNewReadTakesUpWhatPlays_data() {
    QTest::addColumn<SoundMix::Resume>("resume");
    QTest::addColumn<int>("toHear");
    QTest::addColumn<int>("next");  // the next sample read
    QTest::newRow("where it was") << SoundMix::Resume::kWhereItWas << 600 << 401;
    QTest::newRow("from the top") << SoundMix::Resume::kFromTheTop << 1000 << 1;
  }
  void aNewReadTakesUpWhatPlays() {
    QFETCH(SoundMix::Resume, resume);
    QFETCH(int, toHear);
    QFETCH(int, next);
    SoundMix mix;
    const SoundMix::Reader old = mix.Rewind(SoundMix::Resume::kWhereItWas);
    Read(mix, old, 100);  // silence before the sound
    mix.Play(Ramp(1, 1000), nullptr);
    Read(mix, old, 400);
    const SoundMix::Reader fresh = mix.Rewind(resume);
    QCOMPARE(mix.FramesRead(), std::int64_t{0});
    QCOMPARE(mix.OnceFramesToHear(0), std::optional<std::int64_t>(toHear));
    QCOMPARE(Read(mix, fresh, 1), std::vector<int>{next});
    // Counted in the new stream from there.
    QCOMPARE(mix.OnceFramesToHear(1), std::optional<std::int64_t>(toHear - 1));
  }

  // A stream opened before the old one closes takes the mix's read: the old
  // one, still asking, reads silence and takes nothing from the new one.
  void onlyTheNewestStreamReadsTheMix() {
    SoundMix mix;
    mix.Play(Ramp(1, 100), nullptr);
    const SoundMix::Reader old = mix.Rewind(SoundMix::Resume::kWhereItWas);
    QCOMPARE(Read(mix, old, 3), (std::vector<int>{1, 2, 3}));
    const SoundMix::Reader fresh = mix.Rewind(SoundMix::Resume::kWhereItWas);
    QCOMPARE(Read(mix, old, 2), (std::vector<int>{0, 0}));
    QCOMPARE(Read(mix, fresh, 2), (std::vector<int>{4, 5}));
    QCOMPARE(Read(mix, old, 4), (std::vector<int>{0, 0, 0, 0}));
    QCOMPARE(mix.FramesRead(), std::int64_t{2});
    QCOMPARE(Read(mix, fresh, 1), std::vector<int>{6});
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
