// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <utility>

#include "GuardedMutex.h"
#include "HeldSoundOutput.h"
#include "LogCategories.h"
#include "OutputHealth.h"
#include "OutputThread.h"
#include "SoundOutput.h"

namespace galop {

namespace {

// Frames the output asks for at a time: 12 ms. Closing the stream waits
// two of them, so they are kept short for a quick stop.
constexpr int kBlockFrames = 512;
// What a sound server or device behind SDL may hold ahead of the speakers,
// at most: a fanfare is taken to be heard to its end this much after its
// last block was handed out.
constexpr int kServerBufferMs = 100;
// What the speakers are behind the frames handed out, about.
constexpr std::int64_t kLatencyFrames =
    kBlockFrames + std::int64_t{kMixRate} * kServerBufferMs / 1000;
// How often the output is watched, and how often a lost one is looked for.
constexpr std::chrono::milliseconds kWatch{100};
constexpr std::chrono::milliseconds kRetry{1000};

// The audio subsystem, started once for the program (SetSoundEnvironment()
// has set it up); false when this machine has no way of playing sound at
// all. Probing the devices may take a while: never asked on the game's
// thread.
bool AudioReady() {
  static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return ready;
}

// The desktop's default output through SDL. Opening, watching, opening
// again and closing run on a thread of its own, the watcher, with no lock
// held: a sound server that is slow to answer or gone never holds the game.
// The game's calls hand their wishes over under the lock and wake it. The
// samples come from the mix, on SDL's audio thread.
// It owns itself while its watcher runs (see HeldSoundOutput).
class SdlOutput final : public SoundOutput, public std::enable_shared_from_this<SdlOutput> {
 public:
  void Look(std::function<void(bool found)> found) override { found(AudioReady()); }

  bool Present() override { return AudioReady(); }

  void Prepare() override {
    if (AudioReady()) watcher_.Start([self = shared_from_this()] { self->Watch(); });
  }

  // Closes the stream, waiting for it a moment and no longer: SDL lets go of
  // a PulseAudio stream only when the server next asks it for samples, which
  // a quiet server may not do for seconds.
  void End() {
    watcher_.End([this] {
      { const MutexLock lock(mutex_); }
      wake_.notify_all();
    });
  }

  // A sound starts on the running stream, behind at most the short silence
  // it holds: a fresh stream's first moments are where the server is most
  // likely to miss samples.
  // A loop alone after silence (the sound turned back on mid-race) starts
  // on a fresh stream instead, without the silence the running one holds
  // ahead of it, so it is heard at once.
  void Play(MixSamples once, MixSamples loop) override {
    const bool resumed = !once && mix_.Silent();
    mix_.Play(std::move(once), std::move(loop));
    if (resumed && up_) AskFreshStream(false);
    Prepare();
  }

  void Stop() override {
    mix_.Stop();
    AskFreshStream(true);
  }

  std::optional<std::chrono::milliseconds> StillToHear() const override {
    if (!up_) return std::nullopt;
    return mix_.OnceStillToHearAt(std::max<std::int64_t>(0, mix_.FramesRead() - kLatencyFrames));
  }

 private:
  // A fresh stream, asked of the watcher.
  struct Wish {
    bool fresh = false;  // a fresh stream is wanted
    bool drop = false;   // a stop: what the stream holds must not be heard
  };

  // `drop`: what the stream holds must not be heard, so it closes first;
  // otherwise the fresh stream opens before the old one closes, so the
  // server never goes without a stream of ours and keeps the latency asked
  // for (a server left alone may let its own buffer grow to seconds).
  void AskFreshStream(bool drop) {
    {
      const MutexLock lock(mutex_);
      wish_.fresh = true;
      wish_.drop = wish_.drop || drop;
    }
    wake_.notify_all();
  }

  // Each open stream reads through a feeder of its own; only the newest
  // one reads the mix, one that is about to close plays silence.
  struct Feeder {
    SdlOutput* output;
    std::atomic<SoundMix::Reader> reader{0};
  };
  static void Feed(void* feeder, Uint8* stream, int bytes) {
    const auto& f = *static_cast<Feeder*>(feeder);
    f.output->mix_.Fill(f.reader.load(), reinterpret_cast<std::int16_t*>(stream),
                        bytes / kMixFrameBytes);
  }

  // The watcher's thread.
  void Watch() {
    // A stop is heard when this thread has closed the stream: on a busy
    // machine it must not wait its turn behind everything else. Where the
    // system refuses, it runs as it is.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    std::chrono::steady_clock::time_point nextTry{};
    while (!watcher_.Ending()) {
      if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) Lost();
      // An output that never opened is not looked for again: on a machine
      // without sound every try would only add the driver's complaints.
      const bool worthTrying = health_.EverUp() || !health_.IsLost();
      if (device_ == 0 && worthTrying && std::chrono::steady_clock::now() >= nextTry && !Open()) {
        Lost();
        nextTry = std::chrono::steady_clock::now() + kRetry;
      }
      // With no stream open there is nothing to open afresh: a stream yet
      // to open starts clean anyway.
      if (const Wish wish = TakeWish(); wish.fresh && device_ != 0) OpenAfresh(wish.drop);
      WaitForWish();
    }
    up_ = false;
    if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
  }

  // What the game asked for since the last look, taken under the lock and
  // acted on outside it.
  Wish TakeWish() {
    const MutexLock lock(mutex_);
    return std::exchange(wish_, {});
  }

  // Until the game asks for a fresh stream or lets go, or the next look.
  void WaitForWish() {
    const auto deadline = std::chrono::steady_clock::now() + kWatch;
    MutexLock lock(mutex_);
    while (!watcher_.Ending() && !wish_.fresh)
      if (!lock.WaitUntil(wake_, deadline)) break;
  }

  // Opening and closing may wait on the server: no lock is held here, so
  // the game's calls never wait on them.
  void OpenAfresh(bool drop) {
    const SDL_AudioDeviceID old = std::exchange(device_, 0);
    if (drop) {
      up_ = false;
      SDL_CloseAudioDevice(old);
    }
    const bool opened = Open();
    if (!drop) SDL_CloseAudioDevice(old);
    if (!opened) Lost();
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kBlockFrames;
    want.callback = &SdlOutput::Feed;
    // The feeder the open stream, if any, does not use.
    const int slot = 1 - liveSlot_;
    want.userdata = &feeders_[slot];
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return false;
    // The new stream, paused until now, takes the mix's read: the old one,
    // if still open, plays silence from now.
    liveSlot_ = slot;
    feeders_[slot].reader = mix_.Rewind(SoundMix::Resume::kWhereItWas);
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    up_ = true;
    health_.Up();
    return true;
  }

  // The sound server went away, or the output with it: the game plays on in
  // silence and the output is looked for again now and then.
  void Lost() {
    up_ = false;
    if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
    mix_.Stop();
    // An output the game has let go of finishes closing in silence.
    if (watcher_.Ending()) return;
    const bool neverUp = !health_.EverUp();
    if (health_.Lost() && neverUp)
      qCWarning(lcSound).noquote()
          << QStringLiteral(
                 "no audio output device (%1); the game plays on without sound (connect or "
                 "enable an output and start the game again to hear it)")
                 .arg(QString::fromUtf8(SDL_GetError()));
  }

  SoundMix mix_;
  GuardedMutex mutex_;
  std::condition_variable wake_;
  Wish wish_ GALOP_GUARDED_BY(mutex_);
  // Written on the watcher's thread, read on the game's.
  std::atomic<bool> up_{false};
  // Each read by its device on SDL's audio thread; the watcher hands a
  // feeder to a device it opens, and sets its reader.
  Feeder feeders_[2] = {{this}, {this}};
  // On the watcher's thread only:
  int liveSlot_ = 0;
  OutputHealth health_;
  SDL_AudioDeviceID device_ = 0;
  OutputThread watcher_;
};

}  // namespace

std::unique_ptr<SoundOutput> SdlSoundOutput() {
  return std::make_unique<HeldSoundOutput<SdlOutput>>();
}

}  // namespace galop
