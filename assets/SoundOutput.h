// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "SoundMix.h"

namespace galop {

// Where the sound player's sounds come out: one stream, kept open for the
// whole game and fed from our own mix, so a sound starts where the last one
// left off and the stream's latency never drifts between plays. On the
// desktop it is opened and watched on a thread of its own so that nothing
// in it can hold the game, and opened again when a sound server that went
// away comes back.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Finds out whether this output has anything to play on, before it is
  // used, and tells `found` once: at once, or later from a thread of its
  // own. It may take a while (a server to reach, devices to probe), so it
  // is never asked on the game's thread.
  virtual void Look(std::function<void(bool found)> found) { found(true); }
  // False when the machine has no audio output to play on.
  virtual bool Present() const = 0;
  // Opens the stream ahead of the first play, so that it runs steadily by
  // then.
  virtual void Prepare() {}
  // Plays `once` (may be null) and then `loop` (may be null) until stopped,
  // the loop's first sample straight after the last of `once`. Replaces
  // whatever plays.
  virtual void Play(MixSamples once, MixSamples loop) = 0;
  // Silences at once whatever plays.
  virtual void Stop() = 0;
  // How long until the last sample of `once` has come out of the speakers;
  // zero once it has; nothing when there is no `once` or no stream playing.
  virtual std::optional<std::chrono::milliseconds> StillToHear() const = 0;
};

// The desktop's default audio output: the PulseAudio server's (which a
// PipeWire desktop also answers as), or SDL's where there is none to talk
// to, or silence where SDL finds nothing either. The stream opens on the
// first play.
std::unique_ptr<SoundOutput> DesktopSoundOutput();
// The output on the PulseAudio server; it finds none when no server
// answers at the start.
std::unique_ptr<SoundOutput> PulseSoundOutput();
// The default audio output through SDL, whatever it finds to play on.
std::unique_ptr<SoundOutput> SdlSoundOutput();
// No output: nothing to play on.
std::unique_ptr<SoundOutput> SilentSoundOutput();

}  // namespace galop
