// SPDX-License-Identifier: MIT
#include "SoundSwitch.h"

namespace galop {

void SoundSwitch::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (!on_)
    player_.Stop();
  else if (!loop_.isEmpty())
    player_.PlayLoop(loop_);
}

void SoundSwitch::PlayOnce(const QString& name) {
  loop_.clear();
  if (on_) player_.PlayOnce(name);
}

void SoundSwitch::PlayLoop(const QString& name) {
  loop_ = name;
  if (on_) player_.PlayLoop(name);
}

void SoundSwitch::PlayThenLoop(const QString& first, const QString& loop) {
  // The loop counts as playing only once the game asks for it on its own.
  loop_.clear();
  if (on_) player_.PlayThenLoop(first, loop);
}

std::optional<std::chrono::milliseconds> SoundSwitch::StillToHear() {
  if (!on_) return std::nullopt;
  return player_.StillToHear();
}

void SoundSwitch::Stop() {
  loop_.clear();
  player_.Stop();
}

std::chrono::milliseconds SoundSwitch::Length(const QString& name) {
  return player_.Length(name);
}

}  // namespace galop
