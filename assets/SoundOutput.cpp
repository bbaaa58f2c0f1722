#include "SoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace galop {

namespace {

class EffectVoice final : public SoundVoice {
 public:
  EffectVoice(const QString& path, std::function<void()> broken) {
    QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_,
                     [this, broken = std::move(broken)] {
                       if (effect_.status() == QSoundEffect::Error && broken) broken();
                     });
    effect_.setSource(QUrl::fromLocalFile(path));
  }

  void Play(int loops) override {
    // Follow the desktop's choice of output, which may have changed since.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (effect_.audioDevice() != output) effect_.setAudioDevice(output);
    effect_.setLoopCount(loops == kForever ? QSoundEffect::Infinite : loops);
    effect_.play();
  }

  void Stop() override { effect_.stop(); }
  bool Loading() const override { return effect_.status() == QSoundEffect::Loading; }

 private:
  QSoundEffect effect_;
};

class DesktopOutput final : public SoundOutput {
 public:
  bool Present() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

  std::unique_ptr<SoundVoice> Open(const QString& path, std::function<void()> broken) override {
    return std::make_unique<EffectVoice>(path, std::move(broken));
  }
};

}  // namespace

std::unique_ptr<SoundOutput> DesktopSoundOutput() {
  return std::make_unique<DesktopOutput>();
}

}  // namespace galop
