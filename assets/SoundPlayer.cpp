// SPDX-License-Identifier: MIT
#include "SoundPlayer.h"

#include <QApplication>
#include <QDir>
#include <QtDebug>

#include "LogCategories.h"
#include "SoundClip.h"

namespace galop {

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

SoundPlayer::SoundPlayer(QStringList folders, std::unique_ptr<SoundOutput> output)
    : folders_(std::move(folders)), output_(std::move(output)) {}

SoundPlayer::~SoundPlayer() {
  Stop();
}

void SoundPlayer::PlayOnce(const QString& name) {
  Play(name, QString());
}

void SoundPlayer::PlayLoop(const QString& name) {
  if (!name.isEmpty() && name == loop_) return;  // already playing, or next
  Play(QString(), name);
}

void SoundPlayer::PlayThenLoop(const QString& first, const QString& loop) {
  Play(first, loop);
}

void SoundPlayer::Stop() {
  loop_.clear();
  output_->Stop();
}

std::chrono::milliseconds SoundPlayer::Length(const QString& name) {
  return Load(name).length;
}

std::optional<std::chrono::milliseconds> SoundPlayer::StillToHear() {
  return output_->StillToHear();
}

SoundPlayer::Sound& SoundPlayer::Load(const QString& name) {
  auto found = sounds_.find(name);
  if (found != sounds_.end()) return found->second;

  Sound& sound = sounds_[name];
  const QString path = FindSoundFile(name, folders_);
  if (path.isEmpty()) {
    Report(name, QStringLiteral(
                     "not found (looked in %1; put the file in one of them or reinstall the game)")
                     .arg(Folders(folders_)));
    return sound;
  }
  const SoundClip clip = ReadSoundClip(path);
  if (clip.IsEmpty()) {
    Report(path,
           QStringLiteral("cannot be played (%1; replace it with a good copy)").arg(clip.problem));
    return sound;
  }
  sound.samples = ToMixSamples(clip);
  sound.heard = WithoutTrailingSilence(sound.samples);
  sound.length = sound.samples ? clip.Length() : std::chrono::milliseconds(0);
  if (!clip.note.isEmpty()) Report(path, clip.note, QStringLiteral("playing what is there"));
  // The stream opens now, so it runs steadily by the first play.
  if (output_->Present()) output_->Prepare();
  return sound;
}

MixSamples SoundPlayer::Playable(const QString& name, bool once) {
  if (name.isEmpty()) return nullptr;
  const Sound& sound = Load(name);
  MixSamples samples = once ? sound.heard : sound.samples;
  if (!samples) Beep();
  return samples;
}

// Without an output every play would fail; say it once instead.
bool SoundPlayer::OutputReady() {
  if (output_->Present()) return true;
  if (!silenceReported_) {
    qCWarning(lcSound).noquote()
        << "no audio output device; the game plays on without sound (connect or enable an "
           "output and start the game again to hear it)";
    silenceReported_ = true;
  }
  return false;
}

void SoundPlayer::Play(const QString& once, const QString& loop) {
  MixSamples first = Playable(once, true);
  MixSamples then = Playable(loop, false);
  loop_ = then ? loop : QString();
  if (!first && !then) {
    output_->Stop();
    return;
  }
  if (!OutputReady()) return;
  output_->Play(std::move(first), std::move(then));
}

void SoundPlayer::Report(const QString& file, const QString& why, const QString& outcome) {
  qCWarning(lcSound).noquote()
      << QStringLiteral("sound file %1 %2; %3").arg(QDir::toNativeSeparators(file), why, outcome);
}

}  // namespace galop
