#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>

#include "SoundFiles.h"
#include "SoundOutput.h"
#include "SoundService.h"

namespace galop {

// The game's sound player on Qt Multimedia. Each sound is looked up, read
// and checked once, on its first use (a Length() call preloads it), and then
// kept, so a race start does no file work. The player plays a clean copy of
// what the file really holds, so a file whose header lies cannot stall it.
// A sound that is missing or cannot be played gives the desktop's default
// beep in its place; with no audio output the game plays on in silence.
// A file cut short plays what it holds. Each such cause is told once on
// stderr, in one line. Every call returns at once. The sounds come out of
// `output`, the desktop's unless another is given.
class QtSoundService final : public SoundService {
 public:
  explicit QtSoundService(QStringList folders = SoundSearchFolders(),
                          std::unique_ptr<SoundOutput> output = DesktopSoundOutput());
  ~QtSoundService() override;

  void PlayOnce(const QString& name) override;
  void PlayLoop(const QString& name) override;
  void Stop() override;
  std::chrono::milliseconds Length(const QString& name) override;

  // True while the player is still loading a sound in the background.
  bool Loading() const;

 private:
  struct Sound;
  Sound& Load(const QString& name);
  void Prepare(Sound& sound);
  void Play(const QString& name, int loops);
  static void Report(const QString& file, const QString& why,
                     const QString& outcome = QStringLiteral("playing the default beep instead"));

  QStringList folders_;
  std::unique_ptr<SoundOutput> output_;
  std::unique_ptr<QTemporaryDir> copies_;  // the clean copies, removed at the end
  std::map<QString, std::unique_ptr<Sound>> sounds_;
  bool silenceReported_ = false;
};

}  // namespace galop
