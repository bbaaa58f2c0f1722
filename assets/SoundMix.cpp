// SPDX-License-Identifier: MIT
#include "SoundMix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace galop {

namespace {

std::int64_t Frames(const MixSamples& samples) {
  return samples ? static_cast<std::int64_t>(samples->size()) / kMixChannels : 0;
}

}  // namespace

MixSamples ToMixSamples(const SoundClip& clip) {
  if (clip.IsEmpty() || clip.channels < 1 || clip.sampleRate <= 0) return nullptr;
  const auto inFrames = static_cast<std::int64_t>(clip.samples.size()) / clip.channels;
  const std::int64_t outFrames = inFrames * kMixRate / clip.sampleRate;
  auto out = std::make_shared<std::vector<std::int16_t>>(
      static_cast<std::size_t>(outFrames * kMixChannels));
  // Each output frame takes the nearest input frame at or before it: exact
  // for the usual 44.1 kHz files, good enough for a stray rate.
  for (std::int64_t f = 0; f < outFrames; ++f) {
    const std::int64_t in = std::min(inFrames - 1, f * clip.sampleRate / kMixRate);
    for (int c = 0; c < kMixChannels; ++c) {
      const int from = std::min(c, clip.channels - 1);
      (*out)[static_cast<std::size_t>(f * kMixChannels + c)] =
          clip.samples[static_cast<std::size_t>(in * clip.channels + from)];
    }
  }
  if (out->empty()) return nullptr;
  return out;
}

MixSamples WithoutTrailingSilence(const MixSamples& samples) {
  // Below this a sample is inaudible (about -66 dB of full scale).
  constexpr int kSilent = 16;
  if (!samples) return nullptr;
  std::size_t end = samples->size();
  while (end > 0 && std::abs(int{(*samples)[end - 1]}) <= kSilent) --end;
  end -= end % kMixChannels;
  if (end == 0) return samples;  // all silence: left as it is
  if (end == samples->size()) return samples;
  return std::make_shared<std::vector<std::int16_t>>(
      samples->begin(), samples->begin() + static_cast<std::ptrdiff_t>(end));
}

void SoundMix::Play(MixSamples once, MixSamples loop) {
  const MutexLock lock(mutex_);
  once_ = std::move(once);
  loop_ = std::move(loop);
  started_ = false;
  played_ = 0;
}

void SoundMix::Stop() {
  Play(nullptr, nullptr);
}

bool SoundMix::Silent() const {
  const MutexLock lock(mutex_);
  return !once_ && !loop_;
}

SoundMix::Reader SoundMix::Rewind(Resume resume) {
  const MutexLock lock(mutex_);
  streamFrames_ = 0;
  if (resume == Resume::kFromTheTop) {
    played_ = 0;
    started_ = false;
  }
  // Begun already, what plays goes on in the new stream from where it was.
  startFrame_ = -played_;
  return ++reader_;
}

void SoundMix::Fill(Reader reader, std::int16_t* out, std::int64_t frames) {
  const MutexLock lock(mutex_);
  if (reader == reader_)
    FillLocked(out, frames);
  else
    std::memset(out, 0, static_cast<std::size_t>(frames * kMixFrameBytes));
}

std::int64_t SoundMix::FramesRead() const {
  const MutexLock lock(mutex_);
  return streamFrames_;
}

std::optional<std::int64_t> SoundMix::OnceFramesToHear(std::int64_t heardFrames) const {
  const MutexLock lock(mutex_);
  const std::int64_t once = Frames(once_);
  if (once == 0) return std::nullopt;
  if (!started_) return once;
  // Never more than the whole of it: the speakers' place may be taken a
  // little behind the server's word on it, and just after a new sound the
  // server has not had its say yet.
  return std::clamp<std::int64_t>(startFrame_ + once - heardFrames, 0, once);
}

std::optional<std::chrono::milliseconds> SoundMix::OnceStillToHearAt(
    std::int64_t heardFrames) const {
  const auto frames = OnceFramesToHear(heardFrames);
  if (!frames) return std::nullopt;
  return std::chrono::milliseconds((*frames * 1000 + kMixRate - 1) / kMixRate);
}

void SoundMix::FillLocked(std::int16_t* out, std::int64_t frames) {
  if (!started_) {
    started_ = true;
    startFrame_ = streamFrames_;
  }
  const std::int64_t onceFrames = Frames(once_);
  const std::int64_t loopFrames = Frames(loop_);
  std::int64_t done = 0;
  while (done < frames) {
    const MixSamples* from = nullptr;
    std::int64_t at = 0;
    std::int64_t run = frames - done;
    if (played_ < onceFrames) {
      from = &once_;
      at = played_;
      run = std::min(run, onceFrames - played_);
    } else if (loopFrames > 0) {
      from = &loop_;
      at = (played_ - onceFrames) % loopFrames;
      run = std::min(run, loopFrames - at);
    }
    const auto bytes = static_cast<std::size_t>(run * kMixFrameBytes);
    if (from != nullptr)
      std::memcpy(out + done * kMixChannels, (*from)->data() + at * kMixChannels, bytes);
    else
      std::memset(out + done * kMixChannels, 0, bytes);
    done += run;
    played_ += run;
  }
  streamFrames_ += frames;
}

}  // namespace galop
