#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace galop {

// One sound made ready on an output. It starts loading when it is made; a
// play asked for before loading has finished starts when it has.
class SoundVoice {
 public:
  static constexpr int kForever = -1;  // loops: play until stopped

  virtual ~SoundVoice() = default;
  // Plays the sound `loops` times over, or without end for kForever.
  virtual void Play(int loops) = 0;
  virtual void Stop() = 0;
  // True while the sound is still loading in the background.
  virtual bool Loading() const { return false; }
};

// Where the sound player's sounds come out: on the desktop, its audio output
// through Qt Multimedia.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // False when the machine has no audio output to play on.
  virtual bool Present() const = 0;
  // A voice for the wave file at `path`. `broken` is called from the event
  // loop if the output cannot decode the file; the voice then plays nothing.
  virtual std::unique_ptr<SoundVoice> Open(const QString& path, std::function<void()> broken) = 0;
};

// The desktop's default audio output, followed as the desktop changes it.
std::unique_ptr<SoundOutput> DesktopSoundOutput();

}  // namespace galop
