#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "HeldSoundOutput.h"
#include "LogCategories.h"
#include "SoundOutput.h"

namespace galop {

namespace {

// What the server holds ahead of the speakers. A stop or a new sound drops
// it at once, so it costs no delay; it only has to be deep enough that a
// busy machine, slow to wake the thread that refills it, never lets it run
// dry.
constexpr int kBufferMs = 250;
// How much the server asks for at a time, and how much it wants queued
// before it plays again after a drop.
constexpr int kRequestMs = 20;
// How often a server that went away is looked for again.
constexpr std::chrono::milliseconds kRetry{1000};
// How long the game waits, once, to learn whether there is a server.
constexpr std::chrono::milliseconds kFindWait{250};
// How long an ending game waits for the stream to close.
constexpr std::chrono::milliseconds kEndWait{100};

constexpr std::uint32_t BytesOf(int ms) {
  return static_cast<std::uint32_t>(std::int64_t{kMixRate} * ms / 1000 * kMixFrameBytes);
}

// The output on the PulseAudio server, through a main loop of our own on a
// thread of its own: the game's calls only hand over what to play and wake
// it, so a server that is slow, busy or gone never holds the game. The
// stream stays open for the whole game, fed from the mix; a new sound or a
// stop drops what the server holds, so either is heard at once whatever the
// buffer's depth. Where there is no server to talk to at the start, the
// output is SDL's, which looks further.
// It owns itself while its thread runs (see HeldSoundOutput).
class PulseOutput final : public SoundOutput, public std::enable_shared_from_this<PulseOutput> {
 public:
  PulseOutput() : loop_(pa_mainloop_new()) {}
  ~PulseOutput() override { pa_mainloop_free(loop_); }
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  // True until it is known that there is no server and SDL finds nothing
  // either. The first call waits a moment for the server's answer.
  bool Present() const override {
    if (SoundOutput* other = Fallback()) return other->Present();
    const_cast<PulseOutput*>(this)->Prepare();
    std::unique_lock lock(mutex_);
    found_.wait_for(lock, kFindWait, [this] { return known_; });
    lock.unlock();
    if (SoundOutput* other = Fallback()) return other->Present();
    return true;
  }

  void Prepare() override {
    const std::lock_guard lock(mutex_);
    if (thread_.joinable() || loop_ == nullptr) return;
    thread_ = std::thread([self = shared_from_this()] { self->Run(); });
  }

  void Play(MixSamples once, MixSamples loop) override {
    if (SoundOutput* other = Fallback()) return other->Play(std::move(once), std::move(loop));
    {
      const std::lock_guard lock(mutex_);
      asked_ = {once, loop};
    }
    mix_.Play(std::move(once), std::move(loop));
    Drop();
  }

  void Stop() override {
    if (SoundOutput* other = Fallback()) return other->Stop();
    {
      const std::lock_guard lock(mutex_);
      asked_ = {};
    }
    mix_.Stop();
    Drop();
  }

  std::optional<std::chrono::milliseconds> StillToHear() const override {
    if (SoundOutput* other = Fallback()) return other->StillToHear();
    if (!up_) return std::nullopt;
    return mix_.OnceStillToHear(latencyFrames_);
  }

  // Closes the stream, waiting for it a moment and no longer; the thread
  // then finishes on its own, holding the output until it has.
  void End() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    if (!thread_.joinable()) return;
    pa_mainloop_wakeup(loop_);
    if (finished_.wait_for(lock, kEndWait, [this] { return done_; })) {
      lock.unlock();
      thread_.join();
    } else {
      thread_.detach();
    }
  }

 private:
  SoundOutput* Fallback() const { return fallbackShown_.load(std::memory_order_acquire); }

  // What the stream holds must not be heard: the thread drops it and feeds
  // the stream afresh.
  void Drop() {
    dropWanted_ = true;
    Prepare();
    if (loop_ != nullptr) pa_mainloop_wakeup(loop_);
  }

  // The thread: connects, feeds, drops on request, and connects again
  // after the server went away, until the game ends.
  void Run() {
    std::chrono::steady_clock::time_point nextTry{};
    while (!Ending()) {
      if (context_ == nullptr && std::chrono::steady_clock::now() >= nextTry) {
        Connect();
        nextTry = std::chrono::steady_clock::now() + kRetry;
      }
      if (std::exchange(broken_, false)) Failed();
      if (fellBack_) break;
      if (dropWanted_.exchange(false) && up_) DropHeld();
      // Wakes for the server, for the game (pa_mainloop_wakeup), and now and
      // then to look for a server that went away.
      if (pa_mainloop_prepare(loop_, context_ == nullptr ? 100'000 : -1) < 0) break;
      if (pa_mainloop_poll(loop_) < 0) break;
      if (pa_mainloop_dispatch(loop_) < 0) break;
    }
    Disconnect();
    const std::lock_guard lock(mutex_);
    done_ = true;
    finished_.notify_all();
  }

  bool Ending() const {
    const std::lock_guard lock(mutex_);
    return ending_;
  }

  void Connect() {
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "GALOP");
    if (context_ == nullptr) {
      broken_ = true;
      return;
    }
    pa_context_set_state_callback(context_, &PulseOutput::OnContextState, this);
    // A game does not start a sound server of its own.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) broken_ = true;
  }

  static void OnContextState(pa_context* context, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
      case PA_CONTEXT_READY:
        output.OpenStream();
        break;
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        output.broken_ = true;  // let go of once its callbacks are done
        break;
      default:
        break;
    }
  }

  void OpenStream() {
    const pa_sample_spec spec{PA_SAMPLE_S16NE, kMixRate, kMixChannels};
    stream_ = pa_stream_new(context_, "GALOP", &spec, nullptr);
    if (stream_ == nullptr) {
      broken_ = true;
      return;
    }
    pa_stream_set_state_callback(stream_, &PulseOutput::OnStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseOutput::OnWritable, this);
    pa_stream_set_latency_update_callback(stream_, &PulseOutput::OnLatency, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = BytesOf(kBufferMs);
    buffer.prebuf = BytesOf(kRequestMs);
    buffer.minreq = BytesOf(kRequestMs);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    // Early requests: the server keeps the whole buffer queued on the
    // stream, where a drop takes it back, and asks the device for no more
    // than one request's worth at a time.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_EARLY_REQUESTS | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
      broken_ = true;
  }

  static void OnStreamState(pa_stream* stream, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    switch (pa_stream_get_state(stream)) {
      case PA_STREAM_READY:
        output.Ready();
        break;
      case PA_STREAM_FAILED:
      case PA_STREAM_TERMINATED:
        output.broken_ = true;
        break;
      default:
        break;
    }
  }

  void Ready() {
    mix_.Restart();
    up_ = true;
    {
      const std::lock_guard lock(mutex_);
      known_ = true;
    }
    found_.notify_all();
    if (lost_) {
      lost_ = false;
      qCInfo(lcSound).noquote() << "the audio output is back; the sound plays again from the "
                                   "next race";
    }
  }

  // The server asks for `bytes` more: they come straight from the mix.
  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    while (bytes > 0) {
      void* data = nullptr;
      std::size_t size = bytes;
      if (pa_stream_begin_write(stream, &data, &size) < 0 || data == nullptr) return;
      size -= size % kMixFrameBytes;
      if (size == 0) return;
      output.mix_.read(static_cast<char*>(data), static_cast<qint64>(size));
      if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= std::min(bytes, size);
    }
    OnLatency(stream, self);
  }

  // How far the speakers are behind what the stream was handed.
  static void OnLatency(pa_stream* stream, void* self) {
    pa_usec_t usec = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream, &usec, &negative) < 0) return;
    const std::int64_t frames =
        negative != 0 ? 0 : static_cast<std::int64_t>(usec * kMixRate / PA_USEC_PER_SEC);
    static_cast<PulseOutput*>(self)->latencyFrames_ = frames;
  }

  // Drops what the server holds of the stream; the server then asks for the
  // sound afresh, from the mix, which starts what it plays from the top.
  void DropHeld() {
    if (pa_operation* flush = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flush);
    mix_.Restart();
    if (pa_operation* update = pa_stream_update_timing_info(stream_, nullptr, nullptr))
      pa_operation_unref(update);
  }

  // The server refused us or went away. With none found at the start, SDL
  // looks further; after one was found, the game plays on in silence and
  // the server is looked for again now and then.
  void Failed() {
    const bool wasUp = up_ || everUp_;
    everUp_ = everUp_ || up_;
    up_ = false;
    Disconnect();
    mix_.Stop();
    if (!wasUp) return FallBack();
    if (lost_) return;
    lost_ = true;
    qCWarning(lcSound).noquote() << "the audio output was lost; the game plays on without "
                                    "sound and picks it up again when it comes back";
  }

  // No server: SDL's output takes over, with whatever was asked to play.
  void FallBack() {
    fellBack_ = true;
    {
      const std::lock_guard lock(mutex_);
      fallback_ = SdlSoundOutput();
      if (asked_.first || asked_.second)
        fallback_->Play(asked_.first, asked_.second);
      else
        fallback_->Prepare();
      fallbackShown_.store(fallback_.get(), std::memory_order_release);
      known_ = true;
    }
    found_.notify_all();
  }

  void Disconnect() {
    up_ = false;
    if (stream_ != nullptr) {
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
      stream_ = nullptr;
    }
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }

  pa_mainloop* const loop_;
  SoundMix mix_;
  mutable std::mutex mutex_;
  mutable std::condition_variable found_;
  std::condition_variable finished_;
  std::thread thread_;
  bool ending_ = false;
  bool done_ = false;
  bool known_ = false;  // whether there is a server is known
  std::pair<MixSamples, MixSamples> asked_;
  std::unique_ptr<SoundOutput> fallback_;
  std::atomic<SoundOutput*> fallbackShown_{nullptr};
  std::atomic<bool> dropWanted_{false};
  std::atomic<bool> up_{false};
  std::atomic<std::int64_t> latencyFrames_{BytesOf(kBufferMs) / kMixFrameBytes};
  // On the thread only:
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  bool everUp_ = false;
  bool lost_ = false;
  bool fellBack_ = false;
  bool broken_ = false;  // the server failed us: let go of it after dispatching
};

}  // namespace

std::unique_ptr<SoundOutput> DesktopSoundOutput() {
  return std::make_unique<HeldSoundOutput<PulseOutput>>();
}

}  // namespace galop
