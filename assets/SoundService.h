// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace galop {

// The game's sound layer. Names are bare file names ("trumpet.wav"); the
// service finds the file. No call fails loudly: with no audio device or an
// unreadable file the game plays on. Every call returns at once, but for the
// first one that needs the output (a Length() or a play): it may wait a
// moment, once, to learn whether there is anything to play on, so that the
// game is told at its first sound when there is not.
class SoundService {
 public:
  virtual ~SoundService() = default;
  // Any new play first stops the sound that plays.
  virtual void PlayOnce(const QString& name) = 0;
  // Asking for the loop that already plays, or that waits to follow the
  // sound playing (PlayThenLoop), lets it play on.
  virtual void PlayLoop(const QString& name) = 0;
  virtual void Stop() = 0;
  // How long one play of `name` lasts, read from the file itself; zero when
  // the file cannot be read.
  virtual std::chrono::milliseconds Length(const QString& name) = 0;

  // Plays `first` once and `loop` straight after it, from the loop's first
  // sample, until stopped. A service that cannot join them plays `first`,
  // and the loop starts with the caller's PlayLoop.
  virtual void PlayThenLoop(const QString& first, const QString& loop) {
    static_cast<void>(loop);
    PlayOnce(first);
  }
  // How long until the sound played once has been heard to its end, from
  // the audio really played: zero once it has; nothing when the service
  // cannot tell or plays nothing (then its file's length is all there is).
  virtual std::optional<std::chrono::milliseconds> StillToHear() { return std::nullopt; }
};

}  // namespace galop
