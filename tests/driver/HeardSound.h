// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "SoundService.h"

namespace galop {

// Between the game's sound and the speakers in the driven program: passes
// every call on, and remembers the loop the speakers were last asked to
// play, so that the driver can tell whether the game stopped its sound. When
// given `lengthAtMost`, no sound the game looks up lasts longer to it, so
// that the race clock's wait for the fanfare stays as short as the driven
// program's other pauses.
class HeardSound final : public SoundService {
 public:
  explicit HeardSound(SoundService& speakers,
                      std::optional<std::chrono::milliseconds> lengthAtMost = std::nullopt);

  void PlayOnce(const QString& name) override;
  void PlayLoop(const QString& name) override;
  void Stop() override;
  std::chrono::milliseconds Length(const QString& name) override;
  void PlayThenLoop(const QString& first, const QString& loop) override;
  std::optional<std::chrono::milliseconds> StillToHear() override;

  // The loop the speakers play, or are to play after the sound played once
  // before it; empty once stopped.
  const QString& Looping() const { return loop_; }

 private:
  SoundService& speakers_;
  std::optional<std::chrono::milliseconds> lengthAtMost_;
  QString loop_;
};

}  // namespace galop
