// SPDX-License-Identifier: MIT
#include <QtTest>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "SoundOutputChooser.h"

using galop::MixSamples;
using galop::SoundOutput;

namespace {

// Generous: the chooser's thread may be slow to come round on a busy
// machine.
constexpr int kLimitMs = 20000;

MixSamples Samples(int frames) {
  return std::make_shared<std::vector<std::int16_t>>(
      static_cast<std::size_t>(frames * galop::kMixChannels), std::int16_t{1});
}

// What a candidate output went through, kept by the test beyond the
// output's life. Its look at the machine holds until the test lets it go,
// so that what happens meanwhile is forced, not hoped for.
struct Candidate {
  std::mutex mutex;
  std::condition_variable changed;
  bool made = false;
  bool looking = false;
  bool letGo = false;
  std::optional<bool> answer;  // said as the look ends; nothing: said later
  std::function<void(bool)> sayLater;
  bool prepared = false;
  MixSamples once;
  MixSamples loop;
  int plays = 0;
  bool ended = false;

  // Waits, up to `limitMs`, for `what` to hold.
  bool Is(const std::function<bool()>& what, int limitMs = kLimitMs) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(limitMs), what);
  }
  void LetGo() {
    {
      const std::lock_guard lock(mutex);
      letGo = true;
    }
    changed.notify_all();
  }
  // Says, from the test's thread, what the output found after all.
  void Say(bool found) {
    std::function<void(bool)> say;
    {
      const std::lock_guard lock(mutex);
      say = std::move(sayLater);
    }
    QVERIFY(say);
    say(found);
  }
  int Plays() {
    const std::lock_guard lock(mutex);
    return plays;
  }
  std::pair<MixSamples, MixSamples> Asked() {
    const std::lock_guard lock(mutex);
    return {once, loop};
  }
};

class FakeOutput final : public SoundOutput {
 public:
  explicit FakeOutput(std::shared_ptr<Candidate> c) : c_(std::move(c)) {
    const std::lock_guard lock(c_->mutex);
    c_->made = true;
  }
  ~FakeOutput() override {
    {
      const std::lock_guard lock(c_->mutex);
      c_->ended = true;
    }
    c_->changed.notify_all();
  }
  FakeOutput(const FakeOutput&) = delete;
  FakeOutput& operator=(const FakeOutput&) = delete;

  void Look(std::function<void(bool found)> found) override {
    std::optional<bool> answer;
    {
      std::unique_lock lock(c_->mutex);
      c_->looking = true;
      c_->changed.notify_all();
      c_->changed.wait(lock, [this] { return c_->letGo; });
      answer = c_->answer;
      if (!answer) c_->sayLater = std::move(found);
    }
    if (answer) found(*answer);
  }
  bool Present() override { return true; }
  void Prepare() override {
    Change([this] { c_->prepared = true; });
  }
  void Play(MixSamples once, MixSamples loop) override {
    Change([&] {
      c_->once = std::move(once);
      c_->loop = std::move(loop);
      ++c_->plays;
    });
  }
  void Stop() override {
    Change([this] {
      c_->once = nullptr;
      c_->loop = nullptr;
    });
  }
  std::optional<std::chrono::milliseconds> StillToHear() const override { return std::nullopt; }

 private:
  void Change(const std::function<void()>& change) {
    {
      const std::lock_guard lock(c_->mutex);
      change();
    }
    c_->changed.notify_all();
  }
  std::shared_ptr<Candidate> c_;
};

galop::SoundOutputMaker Maker(const std::shared_ptr<Candidate>& c) {
  return [c] { return std::make_unique<FakeOutput>(c); };
}

}  // namespace

// The desktop's output chosen among candidates, each made and looked at in
// turn off the game's thread: one that finds nothing hands over to the next
// with what the game last asked to play, whenever the game asked it.
class SoundChooserTest : public QObject {
  Q_OBJECT

 private slots:
  void theNextCandidatePlaysWhatWasLastAsked_data() {
    QTest::addColumn<bool>("playBefore");  // asked of the first candidate
    QTest::addColumn<bool>("playDuring");  // asked while the next one looks
    QTest::addColumn<bool>("stopDuring");  // and then stopped, still before it is ready
    QTest::newRow("asked before the hand-over") << true << false << false;
    QTest::newRow("asked while the next one looks") << false << true << false;
    QTest::newRow("replaced while the next one looks") << true << true << false;
    QTest::newRow("stopped while the next one looks") << true << false << true;
  }
  void theNextCandidatePlaysWhatWasLastAsked() {
    QFETCH(bool, playBefore);
    QFETCH(bool, playDuring);
    QFETCH(bool, stopDuring);
    const auto first = std::make_shared<Candidate>();   // finds nothing, later
    const auto second = std::make_shared<Candidate>();  // finds something
    second->answer = true;
    const MixSamples fanfare = Samples(10);
    const MixSamples hoofBeats = Samples(20);
    const MixSamples gate = Samples(30);

    const auto output = galop::ChooseSoundOutput({Maker(first), Maker(second)});
    output->Prepare();
    QVERIFY(first->Is([&] { return first->looking; }));
    first->LetGo();
    // It plays until it finds otherwise.
    QVERIFY(first->Is([&] { return first->prepared; }));
    if (playBefore) {
      output->Play(fanfare, hoofBeats);
      QVERIFY(first->Asked() == std::make_pair(fanfare, hoofBeats));
    }

    first->Say(false);
    QVERIFY(second->Is([&] { return second->looking; }));
    if (playDuring) output->Play(gate, nullptr);
    if (stopDuring) output->Stop();
    QCOMPARE(second->Plays(), 0);
    second->LetGo();
    QVERIFY(second->Is([&] { return second->prepared; }));

    if (stopDuring) {
      QCOMPARE(second->Plays(), 0);
    } else {
      QCOMPARE(second->Plays(), 1);
      QVERIFY(second->Asked() == (playDuring ? std::make_pair(gate, MixSamples())
                                             : std::make_pair(fanfare, hoofBeats)));
    }
    // From now on the game's calls reach the second only.
    const int firstPlays = first->Plays();
    output->Play(nullptr, hoofBeats);
    QVERIFY(second->Asked() == std::make_pair(MixSamples(), hoofBeats));
    QCOMPARE(first->Plays(), firstPlays);
    QVERIFY(output->Present());
  }

  // A candidate that finds something at once is kept; one that finds
  // nothing is never played on; where none finds anything, silence.
  void theFirstCandidateThatFindsSomethingIsKept_data() {
    QTest::addColumn<bool>("firstFinds");
    QTest::addColumn<bool>("secondFinds");
    QTest::addColumn<int>("playing");  // 0 for none: silence
    QTest::newRow("the first") << true << false << 1;
    QTest::newRow("the second") << false << true << 2;
    QTest::newRow("none") << false << false << 0;
  }
  void theFirstCandidateThatFindsSomethingIsKept() {
    QFETCH(bool, firstFinds);
    QFETCH(bool, secondFinds);
    QFETCH(int, playing);
    const auto first = std::make_shared<Candidate>();
    const auto second = std::make_shared<Candidate>();
    first->answer = firstFinds;
    second->answer = secondFinds;
    first->LetGo();
    second->LetGo();
    const auto output = galop::ChooseSoundOutput({Maker(first), Maker(second)});
    const MixSamples fanfare = Samples(10);
    output->Play(fanfare, nullptr);
    // Known by now, or soon: the first answer may be a moment late.
    QTRY_COMPARE_WITH_TIMEOUT(output->Present(), playing != 0, kLimitMs);
    if (playing == 1) {
      QVERIFY(first->Is([&] { return first->plays == 1; }));
      QVERIFY(!second->Is([&] { return second->made; }, 0));
    } else {
      QVERIFY(first->Is([&] { return first->ended; }));
      QCOMPARE(first->Plays(), 0);
    }
    if (playing == 2) QVERIFY(second->Is([&] { return second->plays == 1; }));
    if (playing == 0) {
      QVERIFY(second->Is([&] { return second->ended; }));
      QCOMPARE(second->Plays(), 0);
      output->Play(fanfare, nullptr);  // goes nowhere, and returns
      QCOMPARE(output->StillToHear(), std::nullopt);
    }
  }

  // The game lets go while a candidate is still looking: it does not wait
  // for the look, and the candidate, once it has looked, is let go of
  // without ever playing.
  void lettingGoWhileACandidateLooksHoldsNothing() {
    const auto first = std::make_shared<Candidate>();
    first->answer = true;
    auto output = galop::ChooseSoundOutput({Maker(first)});
    output->Play(Samples(10), nullptr);
    QVERIFY(first->Is([&] { return first->looking; }));
    output.reset();
    first->LetGo();
    QVERIFY(first->Is([&] { return first->ended; }));
    QCOMPARE(first->Plays(), 0);
  }
};

QTEST_GUILESS_MAIN(SoundChooserTest)
#include "tst_sound_chooser.moc"
