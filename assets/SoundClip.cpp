// SPDX-License-Identifier: MIT
#include "SoundClip.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <span>

#include "WaveHeader.h"

namespace galop {
namespace {

struct CloseSound {
  void operator()(SNDFILE* sound) const { sf_close(sound); }
};
using SoundHandle = std::unique_ptr<SNDFILE, CloseSound>;

// Bytes of one sample of `format`, or 0 for a coding the player cannot play.
int SampleBytes(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) return 0;
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
      return 1;
    case SF_FORMAT_PCM_16:
      return 2;
    case SF_FORMAT_PCM_24:
      return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// A note for a wave file whose data chunk claims more than the file holds,
// or an empty string. The sound itself is read through libsndfile, which
// stops at the real end; this only tells a person why the sound is short.
QString CutShortNote(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(static_cast<qint64>(kWaveHeadBytes));
  const WaveDataClaim claim =
      ReadWaveDataClaim(std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                  static_cast<std::size_t>(head.size())),
                        static_cast<std::uint64_t>(file.size()));
  if (!claim.IsCutShort()) return {};
  return QStringLiteral("is cut short (its header claims %1 bytes of sound, the file holds %2)")
      .arg(claim.claimed)
      .arg(claim.available);
}

SoundClip NoSound(const QString& problem) {
  SoundClip clip;
  clip.problem = problem;
  return clip;
}

}  // namespace

std::chrono::milliseconds SoundClip::Length() const {
  if (channels <= 0 || sampleRate <= 0) return std::chrono::milliseconds(0);
  const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
  return std::chrono::milliseconds((frames * 1000 + sampleRate - 1) / sampleRate);
}

SoundClip ReadSoundClip(const QString& path) {
  // isFile() is false for directories, pipes and devices: opening a pipe
  // would block the game until something wrote to it.
  const QFileInfo file(path);
  if (!file.isFile()) return NoSound(QStringLiteral("not a regular file"));

  SF_INFO info{};
  const SoundHandle sound(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
  if (!sound) return NoSound(QString::fromLocal8Bit(sf_strerror(nullptr)));

  const int sampleBytes = SampleBytes(info.format);
  if (sampleBytes == 0) return NoSound(QStringLiteral("not a PCM wave file"));
  if (info.channels < 1 || info.channels > 2) return NoSound(QStringLiteral("not mono or stereo"));
  if (info.samplerate < 4000 || info.samplerate > 192000) {
    return NoSound(QStringLiteral("sample rate %1 Hz out of range").arg(info.samplerate));
  }

  // A header may claim far more data than the file holds: plan for no more
  // frames than its bytes can carry, nor than the longest sound allowed.
  const std::int64_t byBytes = file.size() / (std::int64_t{info.channels} * sampleBytes);
  const std::int64_t byTime = kLongestSound.count() * info.samplerate / 1000;
  const std::int64_t planned = std::min({std::int64_t{info.frames}, byBytes, byTime});

  SoundClip clip;
  clip.channels = info.channels;
  clip.sampleRate = info.samplerate;
  clip.samples.resize(static_cast<std::size_t>(std::max<std::int64_t>(planned, 0) * info.channels));
  // Reading stops at the real end of the data, which may come sooner still.
  const sf_count_t read = sf_readf_short(sound.get(), clip.samples.data(), planned);
  clip.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
  if (clip.samples.empty()) {
    clip.problem = QStringLiteral("no sound data");
  } else {
    clip.note = CutShortNote(path);
  }
  return clip;
}

bool WriteSoundClip(const SoundClip& clip, const QString& path) {
  if (clip.IsEmpty()) return false;
  SF_INFO info{};
  info.channels = clip.channels;
  info.samplerate = clip.sampleRate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const SoundHandle sound(sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info));
  if (!sound) return false;
  const auto frames = static_cast<sf_count_t>(clip.samples.size()) / clip.channels;
  return sf_writef_short(sound.get(), clip.samples.data(), frames) == frames;
}

}  // namespace galop
