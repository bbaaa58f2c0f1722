// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "SoundService.h"

namespace galop {

// Passes every call on to the player and remembers what the game last asked
// of it, so the autoplay hook can tell whether the game stopped its sound.
class WatchedSound final : public SoundService {
 public:
  explicit WatchedSound(SoundService& player) : player_(player) {}

  void PlayOnce(const QString& name) override {
    playing_ = name;
    player_.PlayOnce(name);
  }
  void PlayLoop(const QString& name) override {
    playing_ = name;
    player_.PlayLoop(name);
  }
  void Stop() override {
    playing_.clear();
    player_.Stop();
  }
  std::chrono::milliseconds Length(const QString& name) override { return player_.Length(name); }
  void PlayThenLoop(const QString& first, const QString& loop) override {
    playing_ = first;
    player_.PlayThenLoop(first, loop);
  }
  std::optional<std::chrono::milliseconds> StillToHear() override { return player_.StillToHear(); }

  // The sound last asked to play and not stopped since; empty when none.
  const QString& Playing() const { return playing_; }

 private:
  SoundService& player_;
  QString playing_;
};

}  // namespace galop
