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
//
// The sound layer's threads, what each owns, and which lock guards what.
// The locks are GuardedMutex, so Clang's thread-safety analysis checks that
// every field marked as guarded is used under its lock (the test
// `thread_safety` runs it); what a thread owns alone carries no lock.
//
// thread              runs                         owns alone
// ------------------  ---------------------------  -------------------------
// game's (Qt's main)  SoundPlayer; its calls on    SoundPlayer; its hold on
//                     the chooser, which passes    the output (HeldSoundOutput)
//                     them to the output chosen
//                     under the chooser's lock
// chooser's           OutputChooser::Choose:       the candidates, each one
//   (OutputThread)    makes each candidate in      until it is handed over;
//                     turn and calls its Look;     the chooser while it runs
//                     calls Play and Prepare on
//                     the one it hands over,
//                     under the chooser's lock
// SDL watcher         SdlOutput::Watch: opens,     the devices, the feeders'
//   (OutputThread)    watches, reopens, closes     slots, the health; the
//                                                  output while it runs
// SDL's audio         SdlOutput::Feed, one per     nothing: it reads the mix
//   (SDL's own)       open device                  with its feeder's reader
// PulseAudio's        PulseOutput::Run: its own    main loop, context,
//   (OutputThread)    main loop, and every         stream, the stream's
//                     callback of it               reader, the health; the
//                                                  output while it runs
//
// lock                       guards                        taken on
// -------------------------  ----------------------------  -----------------
// OutputChooser::mutex_      the output chosen, what was   game's, chooser's
//                            last asked, the answers
// SdlOutput::mutex_          the wish for a fresh stream   game's, SDL watcher
// PulseOutput::heardMutex_   the server's last word on     game's, PulseAudio's
//                            the speakers' place
// SoundMix::mutex_           what plays, how far the       game's, the output's
//                            stream has read, its reader   threads
// OutputThread::mutex_       the thread, and whether it    game's, its own
//                            has finished
//
// So an output is called from one thread at a time: the chooser's until it
// is handed over, then the game's, both through the chooser's lock from the
// hand-over on.
//
// Flags handed one way between the game's thread and an output's (a stream
// up, no server found, a drop wanted, an output ending) are atomics. Locks
// are taken in the order of the table, never the other way (the chooser
// calls into the output chosen with its own held), and none is held while a
// device or stream is opened or closed, nor while a candidate is made or
// looked at.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Finds out whether this output has anything to play on, before it is
  // used, and tells `found` once: at once, or later from a thread of its
  // own. It may take a while (a server to reach, devices to probe), so it
  // is never asked on the game's thread.
  virtual void Look(std::function<void(bool found)> found) { found(true); }
  // False when the machine has no audio output to play on. The desktop's
  // output may wait a moment the first time, once, to find out (see
  // ChooseSoundOutput()); every other call returns at once.
  virtual bool Present() = 0;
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
