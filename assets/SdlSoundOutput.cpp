#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

// The audio subsystem, started once for the program; false when this
// machine has no way of playing sound at all.
bool AudioReady() {
  static const bool ready = [] {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "GALOP");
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
class SdlOutput final : public SoundOutput {
 public:
  ~SdlOutput() override {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }

  bool Present() const override { return AudioReady(); }

  void Prepare() override {
    if (!watcher_.joinable() && AudioReady()) watcher_ = std::thread([this] { Watch(); });
  }

  // A sound starts on the running stream, behind at most the short silence
  // it holds: a fresh stream's first moments are where the server is most
  // likely to miss samples.
  void Play(MixSamples once, MixSamples loop) override {
    mix_.Play(std::move(once), std::move(loop));
    Prepare();
  }

  void Stop() override {
    mix_.Stop();
    Reopen();
  }

 private:
  void Reopen() {
    {
      const std::lock_guard lock(mutex_);
      reopen_ = true;
    }
    wake_.notify_all();
  }

 public:
  std::optional<std::chrono::milliseconds> StillToHear() const override {
    if (!up_) return std::nullopt;
    const auto heard = std::max<std::int64_t>(0, mix_.FramesRead() - kLatencyFrames);
    const auto frames = mix_.OnceFramesToHear(heard);
    if (!frames) return std::nullopt;
    return std::chrono::milliseconds((*frames * 1000 + kMixRate - 1) / kMixRate);
  }

 private:
  static void Feed(void* self, Uint8* stream, int bytes) {
    static_cast<SdlOutput*>(self)->mix_.read(reinterpret_cast<char*>(stream), bytes);
  }

  void Watch() {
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
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        up_ = false;
        lock.unlock();
        const bool opened = Open();
        lock.lock();
        if (!opened) Lost();
      }
      reopen_ = false;
      wake_.wait_for(lock, kWatch, [this] { return ending_ || reopen_; });
    }
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    up_ = false;
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = kBlockFrames;
    want.callback = &SdlOutput::Feed;
    want.userdata = this;
    mix_.Rewind();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return false;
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
    if (lost_) return;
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
  bool ending_ = false;
  bool reopen_ = false;  // a stop: what the stream holds must not be heard
  bool lost_ = false;
  bool everOpened_ = false;
  SDL_AudioDeviceID device_ = 0;  // on the watcher's thread
  std::atomic<bool> up_{false};
  std::thread watcher_;
};

}  // namespace

std::unique_ptr<SoundOutput> DesktopSoundOutput() {
  return std::make_unique<SdlOutput>();
}

}  // namespace galop
