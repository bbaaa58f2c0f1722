// SPDX-License-Identifier: MIT
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "GuardedMutex.h"
#include "HeldSoundOutput.h"
#include "LogCategories.h"
#include "OutputHealth.h"
#include "OutputThread.h"
#include "RealtimeThread.h"
#include "SoundOutput.h"

namespace galop {

namespace {

// What the server holds ahead of the speakers. A stop or a new sound writes
// over it at once, so its depth costs no delay and the race clock, which
// follows the server's own word on what has been played, is not moved by
// it; it only has to outlast the longest that the server's thread, or this
// one, is held up on a busy machine. With every core busy and a quarter of
// a second queued, holes of up to 546 ms were heard on PipeWire and 70 ms on
// PulseAudio, so the servers were held up for up to about 0.8 s: a second
// rides that out, and costs 176 kB.
constexpr int kBufferMs = 1000;
// How much the server asks for at a time, and how much it wants queued
// before the stream first plays.
constexpr int kRequestMs = 20;
// How often a server that went away is looked for again.
constexpr std::chrono::milliseconds kRetry{1000};
// How far the speakers' place in the stream is carried forward on the steady
// clock past the server's last word on it: a few requests' worth, so that a
// stream that stalled is not taken to have played on.
constexpr std::chrono::milliseconds kLongestCarry{60};
// How much later than the server's word the fanfare counts as heard: its
// place in the stream is an estimate, and PipeWire's runs up to 10 ms ahead
// of what its sink has really played, so that the race clock would start
// before the fanfare's end.
constexpr std::int64_t kHeardMarginFrames = kMixRate * 20 / 1000;

constexpr std::uint32_t BytesOf(int ms) {
  return static_cast<std::uint32_t>(std::int64_t{kMixRate} * ms / 1000 * kMixFrameBytes);
}

// The output on the PulseAudio server, through a main loop of our own on a
// thread of its own: the game's calls only hand over what to play and wake
// it, so a server that is slow, busy or gone never holds the game. The
// stream stays open for the whole game, fed from the mix; a new sound or a
// stop drops what the server holds, so either is heard at once whatever the
// buffer's depth. Where there is no server to talk to at the start, it
// finds nothing to play on, and another output is tried.
// It owns itself while its thread runs (see HeldSoundOutput).
class PulseOutput final : public SoundOutput, public std::enable_shared_from_this<PulseOutput> {
 public:
  PulseOutput() : loop_(pa_mainloop_new()) {}
  ~PulseOutput() override { pa_mainloop_free(loop_); }
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  // Found once the stream first opens; nothing found when no server
  // answers at the start.
  void Look(std::function<void(bool found)> found) override {
    if (loop_ == nullptr) return found(false);
    found_ = std::move(found);
    Prepare();
  }

  // True until it is known that there is no server.
  bool Present() override { return !noneHere_; }

  void Prepare() override {
    if (loop_ != nullptr) thread_.Start([self = shared_from_this()] { self->Run(); });
  }

  void Play(MixSamples once, MixSamples loop) override {
    mix_.Play(std::move(once), std::move(loop));
    Drop();
  }

  void Stop() override {
    mix_.Stop();
    Drop();
  }

  std::optional<std::chrono::milliseconds> StillToHear() const override {
    if (!up_) return std::nullopt;
    return mix_.OnceStillToHearAt(HeardNow() - kHeardMarginFrames);
  }

  // Closes the stream, waiting for it a moment and no longer.
  void End() {
    thread_.End([this] {
      if (loop_ != nullptr) pa_mainloop_wakeup(loop_);
    });
  }

 private:
  // Where the speakers are now in what the mix handed over since it last
  // started afresh: the server's last word on it, carried forward on the
  // steady clock while the stream plays, never past what was handed over.
  // Nothing heard yet while the server has not had its say since the start.
  std::int64_t HeardNow() const {
    using namespace std::chrono;
    Heard heard;
    {
      const MutexLock lock(heardMutex_);
      heard = heard_;
    }
    if (!heard.known) return 0;
    std::int64_t frames = heard.frames;
    if (heard.playing) {
      const auto since = std::min(duration_cast<microseconds>(steady_clock::now() - heard.at),
                                  duration_cast<microseconds>(kLongestCarry));
      frames += since.count() * kMixRate / 1'000'000;
    }
    return std::clamp<std::int64_t>(frames, 0, mix_.FramesRead());
  }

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
    bool priorityAsked = false;
    std::chrono::steady_clock::time_point nextTry{};
    while (!thread_.Ending()) {
      // Asked once there is a stream to feed: where there is no server the
      // next output is not held up by a bus that may be slow to answer.
      if (up_ && !std::exchange(priorityAsked, true)) {
        if (const QString why = MakeThisThreadRealtime(); why.isEmpty())
          qCDebug(lcSound).noquote() << "the stream is fed at realtime priority";
        else
          qCDebug(lcSound).noquote() << "the stream is fed at normal priority:" << why;
      }
      if (context_ == nullptr && std::chrono::steady_clock::now() >= nextTry) {
        Connect();
        nextTry = std::chrono::steady_clock::now() + kRetry;
      }
      if (std::exchange(broken_, false)) Failed();
      if (noneHere_) break;
      if (dropWanted_.exchange(false) && up_) DropHeld();
      // Wakes for the server, for the game (pa_mainloop_wakeup), and now and
      // then to look for a server that went away.
      if (pa_mainloop_prepare(loop_, context_ == nullptr ? 100'000 : -1) < 0) break;
      awayLongest_ = std::max(awayLongest_, std::chrono::steady_clock::now() - polledAt_);
      if (pa_mainloop_poll(loop_) < 0) break;
      polledAt_ = std::chrono::steady_clock::now();
      // As the stream was before this wake: an underflow is dispatched after
      // the requests that came with it, which feed the stream again first.
      fedBeforeWake_ = {fedAt_, fedHeldMs_};
      if (pa_mainloop_dispatch(loop_) < 0) break;
    }
    Disconnect();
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
    pa_stream_set_latency_update_callback(stream_, &PulseOutput::OnTiming, this);
    pa_stream_set_underflow_callback(stream_, &PulseOutput::OnUnderflow, this);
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
    Restarted();
    up_ = true;
    Tell(true);
    health_.Up();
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
      output.mix_.Fill(output.reader_, static_cast<std::int16_t*>(data),
                       static_cast<std::int64_t>(size) / kMixFrameBytes);
      if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= std::min(bytes, size);
    }
    output.Fed(stream);
    // The server's clock, asked at every request, so that what it says is
    // never older than one request.
    if (pa_operation* update = pa_stream_update_timing_info(stream, nullptr, nullptr))
      pa_operation_unref(update);
  }

  // The server's word on where its read of the stream is, less what its
  // sink still holds: the stream's own playing time. Measured against what
  // was handed over since the mix started afresh, it says how much of that
  // the speakers have played. Until the server has answered after a drop,
  // where the drop left the stream is not known yet.
  static void OnTiming(pa_stream* stream, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    pa_usec_t played = 0;
    if (timing == nullptr || timing->write_index_corrupt != 0 || timing->read_index_corrupt != 0 ||
        pa_stream_get_time(stream, &played) < 0)
      return;
    const std::int64_t written = timing->write_index / kMixFrameBytes;
    const auto playedFrames = static_cast<std::int64_t>(played * kMixRate / PA_USEC_PER_SEC);
    const MutexLock lock(output.heardMutex_);
    output.heard_ = {output.mix_.FramesRead() - (written - playedFrames),
                     std::chrono::steady_clock::now(), timing->playing != 0, true};
  }

  // The mix starts afresh on the stream: what was known of the speakers'
  // place in it no longer holds.
  void Restarted() {
    reader_ = mix_.Rewind(SoundMix::Resume::kFromTheTop);
    const MutexLock lock(heardMutex_);
    heard_ = {};
  }

  // What the stream held when the thread last fed it, as far as the game
  // knows: what the server asks for, less what it still wants.
  void Fed(pa_stream* stream) {
    fedAt_ = std::chrono::steady_clock::now();
    const pa_buffer_attr* buffer = pa_stream_get_buffer_attr(stream);
    const std::size_t wanted = pa_stream_writable_size(stream);
    if (buffer == nullptr || wanted == static_cast<std::size_t>(-1)) return;
    fedHeldMs_ = (static_cast<std::int64_t>(buffer->tlength) - static_cast<std::int64_t>(wanted)) /
                 kMixFrameBytes * 1000 / kMixRate;
  }

  // The server found the stream empty when the speakers needed it: a hole
  // the player hears. Said on a debug line, on the monotonic clock, so that
  // a recording can tell it from a hole the server made on its own, with
  // when the stream was last fed, what it held then, and the longest this
  // thread was away from the server (busy, or held up, between two waits
  // for it) since the last such line: away longer than the stream held,
  // this thread did not answer in time; away for less, the server did not
  // come for the sound it had.
  static void OnUnderflow(pa_stream*, void* self) {
    using namespace std::chrono;
    auto& output = *static_cast<PulseOutput*>(self);
    const auto now = steady_clock::now();
    const auto at = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const auto fedBefore = duration_cast<milliseconds>(now - output.fedBeforeWake_.at).count();
    const auto away = duration_cast<milliseconds>(std::exchange(output.awayLongest_, {})).count();
    qCDebug(lcSound).noquote()
        << QStringLiteral(
               "underflow %1 of the stream at %2 ms; fed %3 ms before, holding %4 ms; "
               "the feed thread away up to %5 ms")
               .arg(++output.underflows_)
               .arg(at)
               .arg(fedBefore)
               .arg(output.fedBeforeWake_.heldMs)
               .arg(away);
  }

  // Replaces what the server holds of the stream: the mix, started again
  // from the top, is written over it from the server's read position on, a
  // whole buffer's worth and more, so that nothing of the old sound is left
  // beyond it. The stream is never emptied on the way, as a flush would, so
  // the server never finds it dry at a new sound or a stop.
  void DropHeld() {
    Restarted();
    std::vector<char> sound(BytesOf(kBufferMs + 2 * kRequestMs));
    mix_.Fill(reader_, reinterpret_cast<std::int16_t*>(sound.data()),
              static_cast<std::int64_t>(sound.size()) / kMixFrameBytes);
    if (pa_stream_write(stream_, sound.data(), sound.size(), nullptr, 0, PA_SEEK_RELATIVE_ON_READ) <
        0)
      return;
    if (pa_operation* update = pa_stream_update_timing_info(stream_, nullptr, nullptr))
      pa_operation_unref(update);
  }

  // The server refused us or went away. With none found at the start,
  // this output has nothing to play on; after one was found, the game plays
  // on in silence and the server is looked for again now and then.
  void Failed() {
    // Ready() marks the health up with the stream.
    const bool wasUp = health_.EverUp();
    up_ = false;
    Disconnect();
    mix_.Stop();
    if (wasUp) {
      health_.Lost();
      return;
    }
    noneHere_ = true;
    Tell(false);
  }

  // Whether there is a server, said once.
  void Tell(bool found) {
    if (auto tell = std::exchange(found_, nullptr)) tell(found);
  }

  void Disconnect() {
    up_ = false;
    if (stream_ != nullptr) {
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
      pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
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
  std::atomic<bool> noneHere_{false};
  std::atomic<bool> dropWanted_{false};
  std::atomic<bool> up_{false};
  struct Heard {
    std::int64_t frames = 0;  // of the mix since it started afresh
    std::chrono::steady_clock::time_point at;
    bool playing = false;
    bool known = false;
  };
  mutable GuardedMutex heardMutex_;
  Heard heard_ GALOP_GUARDED_BY(heardMutex_);
  // On the thread only:
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  SoundMix::Reader reader_ = 0;      // the stream's read of the mix
  std::function<void(bool)> found_;  // set before the thread starts
  OutputHealth health_;
  int underflows_ = 0;
  std::chrono::steady_clock::time_point fedAt_;
  std::int64_t fedHeldMs_ = 0;
  struct Feeding {
    std::chrono::steady_clock::time_point at;
    std::int64_t heldMs = 0;
  };
  Feeding fedBeforeWake_;
  std::chrono::steady_clock::time_point polledAt_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration awayLongest_{};
  bool broken_ = false;  // the server failed us: let go of it after dispatching
  OutputThread thread_;
};

}  // namespace

std::unique_ptr<SoundOutput> PulseSoundOutput() {
  return std::make_unique<HeldSoundOutput<PulseOutput>>();
}

}  // namespace galop
