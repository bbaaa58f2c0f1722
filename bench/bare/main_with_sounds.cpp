#include <QApplication>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "LabelWindow.h"
#include "PanelFont.h"
#include "SoundClip.h"
#include "SoundFiles.h"

// The yardstick of the game's memory with its sounds: the label window,
// which once painted plays the fanfare and then the hoof-beats, read as the
// game reads them, through one audio stream of Qt Multimedia on the
// desktop's default output. Prints "sounds played" when the stream has run
// dry (or could not start: with no output, nothing plays), and stays until
// killed.
namespace {

void SaySoundsPlayed() {
  static bool said = false;
  if (said) return;
  said = true;
  std::puts("sounds played");
  std::fflush(stdout);
}

QByteArray Bytes(const galop::SoundClip& clip) {
  return QByteArray(reinterpret_cast<const char*>(clip.samples.data()),
                    static_cast<qsizetype>(clip.samples.size() * sizeof(clip.samples[0])));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  QBuffer played;
  std::unique_ptr<QAudioSink> sink;

  galop::bench::LabelWindow window([&] {
    const galop::SoundClip fanfare =
        galop::ReadSoundClip(galop::FindSoundFile(QStringLiteral("trumpet.wav")));
    const galop::SoundClip hoofBeats =
        galop::ReadSoundClip(galop::FindSoundFile(QStringLiteral("hizume.wav")));
    if (fanfare.IsEmpty() || hoofBeats.IsEmpty() || fanfare.channels != hoofBeats.channels ||
        fanfare.sampleRate != hoofBeats.sampleRate) {
      std::fputs("galop-bench-bare-sound: the two sounds cannot be read as one stream\n", stderr);
      QCoreApplication::exit(1);
      return;
    }
    QAudioFormat format;
    format.setSampleRate(fanfare.sampleRate);
    format.setChannelCount(fanfare.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    played.setData(Bytes(fanfare) + Bytes(hoofBeats));
    played.open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    QObject::connect(sink.get(), &QAudioSink::stateChanged, [&](QAudio::State state) {
      if (state == QAudio::IdleState || sink->error() != QAudio::NoError) SaySoundsPlayed();
    });
    sink->start(&played);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState)
      SaySoundsPlayed();
    // A stream that never reports its end is not waited for without end.
    QTimer::singleShot(60000, [] { SaySoundsPlayed(); });
  });
  window.show();
  return QApplication::exec();
}
