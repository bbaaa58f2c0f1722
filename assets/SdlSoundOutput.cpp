// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "HeldSoundOutput.h"
#include "LogCategories.h"
#include "SoundOutput.h"

namespace galop {

namespace {

// Frames the output asks for at a time: 12 ms. Closing the stream waits
// two of them, so they are kept short for a quick stop.
constexpr int kBlockFrames = 512;
// What the sound server holds ahead of the speakers: enough to ride out a
// busy machine's late wake-ups (the output's thread runs at the highest
// priority the system grants), little enough that a stop, which drops the
// stream and what it holds, is heard at once.
constexpr int kServerBufferMs = 100;
// What the speakers are behind the frames handed out, about.
constexpr std::int64_t kLatencyFrames =
    kBlockFrames + std::int64_t{kMixRate} * kServerBufferMs / 1000;
// How often the output is watched, and how often a lost one is looked for.
constexpr std::chrono::milliseconds kWatch{100};
constexpr std::chrono::milliseconds kRetry{1000};
// How long an ending game waits for the stream to close.
constexpr std::chrono::milliseconds kEndWait{100};

// ALSA's library prints its own complaints on standard error as SDL looks
// for a device: eight lines of its configuration's internals on a machine
// without one, before the one line the game gives for it. They are for
// ALSA's developers; what they mean for the player is in ours.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The audio subsystem, started once for the program; false when this
// machine has no way of playing sound at all.
bool AudioReady() {
  static const bool ready = [] {
    snd_lib_error_set_handler(&QuietAlsa);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "GALOP");
    // SDL lowers its PulseAudio watcher to the least priority, and that
    // thread wakes with every request for samples and takes the lock the
    // stream's own threads need: on a busy machine it held them for up to
    // 0.35 s, and the stream ran dry. Asked for realtime instead, SDL's
    // threads get it where the system grants it (through RealtimeKit) and
    // otherwise keep the ordinary priority.
    SDL_SetHint(SDL_HINT_THREAD_PRIORITY_POLICY, "rr");
    // PulseAudio's own setting of how much a stream holds; a player's own
    // choice stands.
    qputenv(
        "PULSE_LATENCY_MSEC",
        qEnvironmentVariable("PULSE_LATENCY_MSEC", QString::number(kServerBufferMs)).toLatin1());
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }();
  return ready;
}

// The desktop's default output through SDL. Opening, watching and opening
// again run on a thread of their own: a sound server that is slow to answer
// or gone never holds the game. The samples come from the mix, on SDL's
// audio thread.
// It owns itself while its watcher runs (see HeldSoundOutput).
class SdlOutput final : public SoundOutput, public std::enable_shared_from_this<SdlOutput> {
 public:
  bool Present() const override { return AudioReady(); }

  void Prepare() override {
    if (!watcher_.joinable() && AudioReady())
      watcher_ = std::thread([self = shared_from_this()] { self->Watch(); });
  }

  // Closes the stream, waiting for it a moment and no longer: SDL lets go of
  // a PulseAudio stream only when the server next asks it for samples, which
  // a quiet server may not do for seconds. The watcher then finishes on its
  // own, holding the output until it has.
  void End() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    wake_.notify_all();
    if (!watcher_.joinable()) return;
    if (finished_.wait_for(lock, kEndWait, [this] { return watched_; })) {
      lock.unlock();
      watcher_.join();
    } else {
      watcher_.detach();
    }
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
    if (resumed && up_) Reopen(false);
    Prepare();
  }

  void Stop() override {
    mix_.Stop();
    Reopen(true);
  }

 private:
  // `drop`: what the stream holds must not be heard, so it closes first;
  // otherwise the fresh stream opens before the old one closes, so the
  // server never goes without a stream of ours and keeps the latency asked
  // for (a server left alone may let its own buffer grow to seconds).
  void Reopen(bool drop) {
    {
      const std::lock_guard lock(mutex_);
      reopen_ = true;
      dropFirst_ = dropFirst_ || drop;
    }
    wake_.notify_all();
  }

 public:
  std::optional<std::chrono::milliseconds> StillToHear() const override {
    if (!up_) return std::nullopt;
    return mix_.OnceStillToHear(kLatencyFrames);
  }

 private:
  // Each open stream reads through a feeder of its own; only the newest
  // one reads the mix, one that is about to close plays silence.
  struct Feeder {
    SdlOutput* output;
    int slot;
  };
  static void Feed(void* feeder, Uint8* stream, int bytes) {
    const auto& f = *static_cast<Feeder*>(feeder);
    if (f.slot == f.output->liveSlot_)
      f.output->mix_.read(reinterpret_cast<char*>(stream), bytes);
    else
      std::memset(stream, 0, static_cast<std::size_t>(bytes));
  }

  void Watch() {
    // A stop is heard when this thread has closed the stream: on a busy
    // machine it must not wait its turn behind everything else. Where the
    // system refuses, it runs as it is.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    std::unique_lock lock(mutex_);
    std::chrono::steady_clock::time_point nextTry{};
    while (!ending_) {
      if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) Lost();
      // An output that never opened is not looked for again: on a machine
      // without sound every try would only add the driver's complaints.
      const bool worthTrying = everOpened_ || !lost_;
      if (device_ == 0 && worthTrying && std::chrono::steady_clock::now() >= nextTry) {
        lock.unlock();
        const bool opened = Open();
        lock.lock();
        if (!opened) {
          Lost();
          nextTry = std::chrono::steady_clock::now() + kRetry;
        }
      }
      if (reopen_ && device_ != 0) {
        const SDL_AudioDeviceID old = device_;
        const bool drop = dropFirst_;
        reopen_ = false;
        dropFirst_ = false;
        if (drop) {
          device_ = 0;
          up_ = false;
        }
        // Closing may wait on the server: the game's calls must not.
        lock.unlock();
        if (drop) SDL_CloseAudioDevice(old);
        const bool opened = Open();
        if (!drop) SDL_CloseAudioDevice(old);
        lock.lock();
        if (!opened) {
          if (!drop) device_ = 0;
          Lost();
        }
      }
      if (device_ == 0) {
        // Nothing to open afresh; a stream yet to open starts clean anyway.
        reopen_ = false;
        dropFirst_ = false;
      }
      wake_.wait_for(lock, kWatch, [this] { return ending_ || reopen_; });
    }
    const SDL_AudioDeviceID last = device_;
    device_ = 0;
    up_ = false;
    lock.unlock();
    if (last != 0) SDL_CloseAudioDevice(last);
    lock.lock();
    watched_ = true;
    finished_.notify_all();
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kBlockFrames;
    want.callback = &SdlOutput::Feed;
    const int slot = 1 - liveSlot_;
    want.userdata = &feeders_[slot];
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return false;
    liveSlot_ = slot;  // the old stream, if still open, plays silence from now
    mix_.Rewind();
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    up_ = true;
    everOpened_ = true;
    if (lost_) {
      lost_ = false;
      qCInfo(lcSound).noquote() << "the audio output is back; the sound plays again from the "
                                   "next race";
    }
    return true;
  }

  // The sound server went away, or the output with it: the game plays on in
  // silence and the output is looked for again now and then.
  void Lost() {
    up_ = false;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    mix_.Stop();
    // An output the game has let go of finishes closing in silence.
    if (lost_ || ending_) return;
    lost_ = true;
    if (everOpened_) {
      qCWarning(lcSound).noquote() << "the audio output was lost; the game plays on without "
                                      "sound and picks it up again when it comes back";
    } else {
      qCWarning(lcSound).noquote()
          << QStringLiteral(
                 "no audio output device (%1); the game plays on without sound (connect or "
                 "enable an output and start the game again to hear it)")
                 .arg(QString::fromUtf8(SDL_GetError()));
    }
  }

  SoundMix mix_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  bool ending_ = false;
  bool watched_ = false;    // the watcher has closed everything it opened
  bool reopen_ = false;     // a fresh stream is wanted
  bool dropFirst_ = false;  // a stop: what the stream holds must not be heard
  Feeder feeders_[2] = {{this, 0}, {this, 1}};
  std::atomic<int> liveSlot_{0};
  bool lost_ = false;
  bool everOpened_ = false;
  SDL_AudioDeviceID device_ = 0;  // on the watcher's thread
  std::atomic<bool> up_{false};
  std::thread watcher_;
};

}  // namespace

std::unique_ptr<SoundOutput> SdlSoundOutput() {
  return std::make_unique<HeldSoundOutput<SdlOutput>>();
}

}  // namespace galop
