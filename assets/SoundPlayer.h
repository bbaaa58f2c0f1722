// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <memory>

#include "SoundFiles.h"
#include "SoundMix.h"
#include "SoundOutput.h"
#include "SoundService.h"

namespace galop {

// The game's sound player. Each sound is looked up, read and checked once,
// on its first use (a Length() call preloads it), and then kept in memory,
// so a race start does no file work. It plays what the file really holds,
// so a file whose header lies cannot stall it. A sound that is missing or
// cannot be played gives the desktop's default beep in its place; with no
// audio output the game plays on in silence. A file cut short plays what it
// holds. Each such cause is told once on stderr, in one line. Every call
// returns at once, but for the first that needs the output (see
// SoundService). The sounds come out of `output`, the desktop's unless
// another is given.
class SoundPlayer final : public SoundService {
 public:
  explicit SoundPlayer(QStringList folders = SoundSearchFolders(),
                       std::unique_ptr<SoundOutput> output = DesktopSoundOutput());
  ~SoundPlayer() override;

  void PlayOnce(const QString& name) override;
  void PlayLoop(const QString& name) override;
  void Stop() override;
  std::chrono::milliseconds Length(const QString& name) override;
  void PlayThenLoop(const QString& first, const QString& loop) override;
  std::optional<std::chrono::milliseconds> StillToHear() override;

 private:
  struct Sound {
    MixSamples samples;  // null when there is nothing to play
    MixSamples heard;    // the same up to its last audible sample, to play once
    std::chrono::milliseconds length{0};
  };
  Sound& Load(const QString& name);
  // The samples of `name`, or null after a beep in its place.
  MixSamples Playable(const QString& name, bool once);
  bool OutputReady();
  void Play(const QString& once, const QString& loop);
  static void Report(const QString& file, const QString& why,
                     const QString& outcome = QStringLiteral("playing the default beep instead"));

  QStringList folders_;
  std::unique_ptr<SoundOutput> output_;
  std::map<QString, Sound> sounds_;
  QString loop_;  // the loop playing or waiting to play; empty for none
  bool silenceReported_ = false;
};

}  // namespace galop
