// SPDX-License-Identifier: MIT
#include "HeardSound.h"

#include <algorithm>

namespace galop {

HeardSound::HeardSound(SoundService& speakers,
                       std::optional<std::chrono::milliseconds> lengthAtMost)
    : speakers_(speakers), lengthAtMost_(lengthAtMost) {}

void HeardSound::PlayOnce(const QString& name) {
  loop_.clear();
  speakers_.PlayOnce(name);
}

void HeardSound::PlayLoop(const QString& name) {
  loop_ = name;
  speakers_.PlayLoop(name);
}

void HeardSound::Stop() {
  loop_.clear();
  speakers_.Stop();
}

std::chrono::milliseconds HeardSound::Length(const QString& name) {
  const std::chrono::milliseconds length = speakers_.Length(name);
  return lengthAtMost_ ? std::min(length, *lengthAtMost_) : length;
}

void HeardSound::PlayThenLoop(const QString& first, const QString& loop) {
  loop_ = loop;
  speakers_.PlayThenLoop(first, loop);
}

std::optional<std::chrono::milliseconds> HeardSound::StillToHear() {
  const auto still = speakers_.StillToHear();
  if (still && lengthAtMost_) return std::min(*still, *lengthAtMost_);
  return still;
}

}  // namespace galop
