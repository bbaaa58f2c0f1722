#include "QtSoundService.h"

#include <QApplication>
#include <QDir>
#include <QtDebug>

#include "LogCategories.h"

#include "SoundClip.h"

namespace galop {

struct QtSoundService::Sound {
  QString path;      // the file found, for messages
  QString playable;  // its clean copy; empty when there is nothing to play
  std::chrono::milliseconds length{0};
  std::unique_ptr<SoundVoice> voice;  // made once there is an output to play on
  bool wanted = false;                // asked to play and not stopped since
};

namespace {

// The platform's stand-in for a sound it cannot play. Only a GUI
// application has a platform to ask.
void Beep() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    QApplication::beep();
  }
}

QString Folders(const QStringList& folders) {
  QStringList shown;
  for (const QString& folder : folders) shown << QDir::toNativeSeparators(folder);
  return shown.join(QStringLiteral(", "));
}

}  // namespace

QtSoundService::QtSoundService(QStringList folders, std::unique_ptr<SoundOutput> output)
    : folders_(std::move(folders)), output_(std::move(output)) {}

QtSoundService::~QtSoundService() {
  Stop();
}

void QtSoundService::PlayOnce(const QString& name) {
  Play(name, 1);
}

void QtSoundService::PlayLoop(const QString& name) {
  Play(name, SoundVoice::kForever);
}

void QtSoundService::Stop() {
  for (auto& entry : sounds_) {
    Sound& sound = *entry.second;
    sound.wanted = false;
    if (sound.voice) sound.voice->Stop();
  }
}

std::chrono::milliseconds QtSoundService::Length(const QString& name) {
  return Load(name).length;
}

bool QtSoundService::Loading() const {
  for (const auto& entry : sounds_) {
    const Sound& sound = *entry.second;
    if (sound.voice && sound.voice->Loading()) return true;
  }
  return false;
}

QtSoundService::Sound& QtSoundService::Load(const QString& name) {
  auto found = sounds_.find(name);
  if (found != sounds_.end()) return *found->second;

  Sound& sound = *sounds_.emplace(name, std::make_unique<Sound>()).first->second;
  sound.path = FindSoundFile(name, folders_);
  if (sound.path.isEmpty()) {
    Report(name, QStringLiteral(
                     "not found (looked in %1; put the file in one of them or reinstall the game)")
                     .arg(Folders(folders_)));
    return sound;
  }
  const SoundClip clip = ReadSoundClip(sound.path);
  if (clip.IsEmpty()) {
    Report(sound.path,
           QStringLiteral("cannot be played (%1; replace it with a good copy)").arg(clip.problem));
    return sound;
  }
  if (!copies_) copies_ = std::make_unique<QTemporaryDir>();
  const QString copy = copies_->isValid() ? copies_->filePath(name) : QString();
  if (copy.isEmpty() || !WriteSoundClip(clip, copy)) {
    Report(
        sound.path,
        QStringLiteral("cannot be made ready to play (no room for a copy in %1; free some space)")
            .arg(QDir::toNativeSeparators(QDir::tempPath())));
    return sound;
  }
  sound.playable = copy;
  sound.length = clip.Length();
  if (!clip.note.isEmpty()) Report(sound.path, clip.note, QStringLiteral("playing what is there"));
  // With an output at hand, start loading now so the first play is prompt.
  if (output_->Present()) Prepare(sound);
  return sound;
}

void QtSoundService::Prepare(Sound& sound) {
  // Loading runs in the background; a play asked for before it has finished
  // starts when it has.
  sound.voice = output_->Open(sound.playable, [&sound] {
    // The voice is kept (this runs inside its own signal) but never played
    // again: with nothing playable, a play beeps instead.
    if (sound.playable.isEmpty()) return;
    sound.playable.clear();
    sound.length = std::chrono::milliseconds(0);
    Report(sound.path,
           QStringLiteral("could not be decoded by the player (replace it with a PCM wave file)"));
    if (sound.wanted) Beep();
  });
}

void QtSoundService::Play(const QString& name, int loops) {
  Stop();
  Sound& sound = Load(name);
  if (sound.playable.isEmpty()) {
    Beep();
    return;
  }
  // Without an output Qt would complain on every play; say it once instead.
  if (!output_->Present()) {
    if (!silenceReported_) {
      qCWarning(lcSound).noquote()
          << "no audio output device; the game plays on without sound (connect or enable an "
             "output and start the game again to hear it)";
      silenceReported_ = true;
    }
    return;
  }
  if (!sound.voice) Prepare(sound);
  sound.wanted = true;
  sound.voice->Play(loops);
}

void QtSoundService::Report(const QString& file, const QString& why, const QString& outcome) {
  qCWarning(lcSound).noquote()
      << QStringLiteral("sound file %1 %2; %3").arg(QDir::toNativeSeparators(file), why, outcome);
}

}  // namespace galop
