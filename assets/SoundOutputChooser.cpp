// SPDX-License-Identifier: MIT
#include "SoundOutputChooser.h"

#include <condition_variable>
#include <optional>
#include <utility>

#include "GuardedMutex.h"
#include "HeldSoundOutput.h"
#include "OutputThread.h"

namespace galop {

namespace {

// How long the game waits, once, to learn whether there is anything to
// play on.
constexpr std::chrono::milliseconds kFindWait{250};

// The candidates are made, looked at and handed over on a thread of the
// chooser's own, so that a server slow to answer or a slow probe of the
// devices never holds the game. Play() and Stop() go to the output chosen
// so far under the same lock as a hand-over, which plays on the new output
// what was last asked: no play is lost on the way.
// It owns itself while its thread runs (see HeldSoundOutput).
class OutputChooser final : public SoundOutput, public std::enable_shared_from_this<OutputChooser> {
 public:
  explicit OutputChooser(std::vector<SoundOutputMaker> candidates)
      : candidates_(std::move(candidates)) {
    candidates_.emplace_back(&SilentSoundOutput);
  }

  // The first call starts the choice and waits for it a moment (kFindWait),
  // once; later calls return at once.
  bool Present() override {
    Prepare();
    MutexLock lock(mutex_);
    if (!std::exchange(waited_, true)) {
      const auto deadline = std::chrono::steady_clock::now() + kFindWait;
      while (!settled_)
        if (!lock.WaitUntil(news_, deadline)) break;
    }
    // Until it is known, there may well be something to play on.
    return !settled_ || chosen_->Present();
  }

  void Prepare() override {
    thread_.Start([self = shared_from_this()] { self->Choose(); });
    const MutexLock lock(mutex_);
    if (chosen_ != nullptr) chosen_->Prepare();
  }

  void Play(MixSamples once, MixSamples loop) override {
    thread_.Start([self = shared_from_this()] { self->Choose(); });
    const MutexLock lock(mutex_);
    asked_ = {once, loop};
    if (chosen_ != nullptr) chosen_->Play(std::move(once), std::move(loop));
  }

  void Stop() override {
    const MutexLock lock(mutex_);
    asked_.reset();
    if (chosen_ != nullptr) chosen_->Stop();
  }

  std::optional<std::chrono::milliseconds> StillToHear() const override {
    const MutexLock lock(mutex_);
    if (chosen_ == nullptr) return std::nullopt;
    return chosen_->StillToHear();
  }

  // Stops choosing, and lets go of the output chosen, which closes its
  // stream in its own time.
  void End() {
    thread_.End([this] {
      { const MutexLock lock(mutex_); }
      news_.notify_all();
    });
    std::unique_ptr<SoundOutput> chosen;
    {
      const MutexLock lock(mutex_);
      chosen = std::move(chosen_);
    }
  }

 private:
  // The thread: each candidate in turn until one finds something to play
  // on, or the last, which is silence.
  void Choose() {
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      {
        const MutexLock lock(mutex_);
        looking_ = i;
        found_.reset();
      }
      // Made and looked at before the game can reach it: this is where
      // the waiting is.
      std::unique_ptr<SoundOutput> next = candidates_[i]();
      next->Look([self = shared_from_this(), i](bool found) { self->Found(i, found); });
      const bool last = i + 1 == candidates_.size();
      MutexLock lock(mutex_);
      if (thread_.Ending()) return;
      if (found_ == false && !last) {
        lock.Unlock();
        continue;  // `next` ends here, on this thread
      }
      std::unique_ptr<SoundOutput> passedOver = TakeOver(std::move(next));
      if (passedOver != nullptr) {
        // Let go of outside the lock: its stream may take a moment to close.
        lock.Unlock();
        passedOver.reset();
        lock.Lock();
      }
      while (!last && !found_.has_value() && !thread_.Ending()) lock.Wait(news_);
      if (thread_.Ending()) return;
      if (last || found_ == true) {
        settled_ = true;
        news_.notify_all();
        return;
      }
    }
  }

  // `next` plays from now on, starting with what was last asked; returns
  // the output it replaces.
  std::unique_ptr<SoundOutput> TakeOver(std::unique_ptr<SoundOutput> next) GALOP_REQUIRES(mutex_) {
    if (asked_) next->Play(asked_->first, asked_->second);
    next->Prepare();
    return std::exchange(chosen_, std::move(next));
  }

  void Found(std::size_t candidate, bool found) {
    {
      const MutexLock lock(mutex_);
      if (candidate == looking_) found_ = found;
    }
    news_.notify_all();
  }

  std::vector<SoundOutputMaker> candidates_;  // on the thread only
  mutable GuardedMutex mutex_;
  std::condition_variable news_;
  std::unique_ptr<SoundOutput> chosen_ GALOP_GUARDED_BY(mutex_);
  // What plays, if anything.
  std::optional<std::pair<MixSamples, MixSamples>> asked_ GALOP_GUARDED_BY(mutex_);
  std::size_t looking_ GALOP_GUARDED_BY(mutex_) = 0;
  // What the candidate looked at said.
  std::optional<bool> found_ GALOP_GUARDED_BY(mutex_);
  bool settled_ GALOP_GUARDED_BY(mutex_) = false;
  bool waited_ GALOP_GUARDED_BY(mutex_) = false;
  OutputThread thread_;
};

}  // namespace

std::unique_ptr<SoundOutput> ChooseSoundOutput(std::vector<SoundOutputMaker> candidates) {
  return std::make_unique<HeldSoundOutput<OutputChooser>>(std::move(candidates));
}

std::unique_ptr<SoundOutput> DesktopSoundOutput() {
  return ChooseSoundOutput({&PulseSoundOutput, &SdlSoundOutput});
}

}  // namespace galop
