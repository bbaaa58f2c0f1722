// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "SoundService.h"

namespace galop {

// The player's sound on/off, in front of the real player. Off, nothing is
// played, but lengths are still answered, so the race keeps its timing:
// the fanfare holds the race clock for its length whether it is heard or
// not. Turning it off silences at once whatever plays; turning it back on
// resumes a loop that would be playing by now (the hoof-beats of a race
// under way). A sound played once is not picked up again half-way.
class SoundSwitch final : public SoundService {
 public:
  explicit SoundSwitch(SoundService& player, bool on = true) : player_(player), on_(on) {}

  void SetOn(bool on);
  bool IsOn() const { return on_; }

  void PlayOnce(const QString& name) override;
  void PlayLoop(const QString& name) override;
  void Stop() override;
  std::chrono::milliseconds Length(const QString& name) override;
  void PlayThenLoop(const QString& first, const QString& loop) override;
  // Off, nothing is heard, so nothing is still to hear.
  std::optional<std::chrono::milliseconds> StillToHear() override;

 private:
  SoundService& player_;
  bool on_;
  QString loop_;  // the loop the game is playing now, heard or not; empty for none
};

}  // namespace galop
