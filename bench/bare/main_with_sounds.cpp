// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "LabelWindow.h"
#include "PanelFont.h"
#include "SoundClip.h"
#include "SoundEnvironment.h"
#include "SoundFiles.h"
#include "SoundMix.h"
#include "SoundOutput.h"

// The yardstick of the game's memory with its sounds: the label window,
// which once painted plays the fanfare and then the hoof-beats, read as the
// game reads them, through the game's own sound output (one stream on the
// desktop's default output). Prints "sounds played" once the fanfare has
// been heard and the hoof-beats have played through once (at once when
// there is no output to play on), and stays until killed.
namespace {

using namespace std::chrono_literals;

// How often the output is asked how much of the fanfare is still to come.
constexpr auto kLook = 50ms;
// A stream that never opens is not waited for without end.
constexpr auto kLongestWait = 60s;

void SaySoundsPlayed() {
  static bool said = false;
  if (said) return;
  said = true;
  std::puts("sounds played");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  galop::SetSoundEnvironment();
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  const std::unique_ptr<galop::SoundOutput> output = galop::DesktopSoundOutput();
  QTimer look;
  QTimer loopPlayed;
  loopPlayed.setSingleShot(true);
  QObject::connect(&loopPlayed, &QTimer::timeout, [&] {
    output->Stop();
    SaySoundsPlayed();
  });

  galop::bench::LabelWindow window([&] {
    const galop::SoundClip fanfare =
        galop::ReadSoundClip(galop::FindSoundFile(QStringLiteral("trumpet.wav")));
    const galop::SoundClip hoofBeats =
        galop::ReadSoundClip(galop::FindSoundFile(QStringLiteral("hizume.wav")));
    if (fanfare.IsEmpty() || hoofBeats.IsEmpty()) {
      std::fputs("galop-bench-bare-sound: the two sounds cannot be read\n", stderr);
      QCoreApplication::exit(1);
      return;
    }
    if (!output->Present()) {
      SaySoundsPlayed();
      return;
    }
    // As the game plays a race's sounds: the fanfare up to its last audible
    // sample, joined to the hoof-beats' loop.
    output->Play(galop::WithoutTrailingSilence(galop::ToMixSamples(fanfare)),
                 galop::ToMixSamples(hoofBeats));
    const auto loopLength = hoofBeats.Length();
    QObject::connect(&look, &QTimer::timeout, [&, loopLength] {
      const auto toHear = output->StillToHear();
      if (!toHear || toHear->count() > 0) return;
      look.stop();
      loopPlayed.start(loopLength);
    });
    look.start(kLook);
    QTimer::singleShot(kLongestWait, [] { SaySoundsPlayed(); });
  });
  window.show();
  return QApplication::exec();
}
