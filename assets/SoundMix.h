// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "GuardedMutex.h"
#include "SoundClip.h"

namespace galop {

// The one format every sound is played in: 16-bit stereo at 44.1 kHz.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
inline constexpr int kMixFrameBytes = kMixChannels * 2;

// A sound made ready to play: interleaved stereo samples at kMixRate.
using MixSamples = std::shared_ptr<const std::vector<std::int16_t>>;

// `clip` turned into the mix format; null for an empty clip.
MixSamples ToMixSamples(const SoundClip& clip);
// `samples` without the silence at their end: played once and joined to a
// loop, the loop follows what is heard.
MixSamples WithoutTrailingSilence(const MixSamples& samples);

// The source the output stream reads from, without end: the sound asked
// for, then its loop from the loop's first sample, and silence when there is
// nothing to play, so the stream never stops and its latency stays as it
// was set. Play() and Stop() come from the game's thread; the stream reads
// and counts on its own, under the mix's lock.
// A stream reads through the reader it got when it started reading
// (Rewind). One stream reads at a time: an output that opens a new stream
// before closing the old one rewinds the mix for the new one, which takes
// the mix's read from then on, and the old one reads silence until it
// closes.
class SoundMix final {
 public:
  // Which stream may read: the one that rewound the mix last.
  using Reader = std::uint64_t;
  // What becomes of what plays when a stream starts reading afresh.
  enum class Resume {
    // The stream before plays out what it read: what plays goes on from
    // where the mix was.
    kWhereItWas,
    // What the stream held is never heard (the server dropped it): what
    // plays starts again from its first sample.
    kFromTheTop,
  };

  // Plays `once` (may be null) and then `loop` (may be null) until stopped.
  // Replaces whatever was asked for before; it starts with the next sample
  // the stream reads.
  void Play(MixSamples once, MixSamples loop);
  void Stop();

  // True when nothing is asked to play.
  bool Silent() const;

  // A stream starts reading: counting starts again at zero, and only the
  // returned reader reads the mix from now on.
  Reader Rewind(Resume resume);
  // Writes the next `frames` frames of the mix to `out`, for the stream of
  // `reader`; silence, leaving the mix where it was, when another stream
  // has taken the read since.
  void Fill(Reader reader, std::int16_t* out, std::int64_t frames);
  // Frames the current stream has read.
  std::int64_t FramesRead() const;

  // Frames still to be heard of `once` when the speakers have played
  // `heardFrames` of the current stream; the whole of `once` when it has not
  // been read yet; nothing when there is none.
  std::optional<std::int64_t> OnceFramesToHear(std::int64_t heardFrames) const;
  // The same as a time: how long until `once` has been heard to its end.
  std::optional<std::chrono::milliseconds> OnceStillToHearAt(std::int64_t heardFrames) const;

 private:
  void FillLocked(std::int16_t* out, std::int64_t frames) GALOP_REQUIRES(mutex_);

  mutable GuardedMutex mutex_;
  Reader reader_ GALOP_GUARDED_BY(mutex_) = 0;
  MixSamples once_ GALOP_GUARDED_BY(mutex_);
  MixSamples loop_ GALOP_GUARDED_BY(mutex_);
  // The stream has read the first frame of what plays.
  bool started_ GALOP_GUARDED_BY(mutex_) = false;
  // The stream's frame where it began.
  std::int64_t startFrame_ GALOP_GUARDED_BY(mutex_) = 0;
  // Frames of it read so far.
  std::int64_t played_ GALOP_GUARDED_BY(mutex_) = 0;
  // Frames the current stream has read.
  std::int64_t streamFrames_ GALOP_GUARDED_BY(mutex_) = 0;
};

}  // namespace galop
