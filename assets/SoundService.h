#pragma once

#include <QString>
#include <chrono>

namespace galop {

// The game's sound layer. Names are bare file names ("trumpet.wav"); the
// service finds the file. Every call returns at once and never fails loudly:
// with no audio device or an unreadable file the game plays on.
class SoundService {
 public:
  virtual ~SoundService() = default;
  // Any new play first stops the sound that plays.
  virtual void PlayOnce(const QString& name) = 0;
  virtual void PlayLoop(const QString& name) = 0;
  virtual void Stop() = 0;
  // How long one play of `name` lasts, read from the file itself; zero when
  // the file cannot be read.
  virtual std::chrono::milliseconds Length(const QString& name) = 0;
};

}  // namespace galop
