#include "SoundFileLength.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace galop {
namespace {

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

SoundFileCheck Unreadable(const QString& problem) {
  return {std::chrono::milliseconds(0), problem};
}

}  // namespace

SoundFileCheck CheckSoundFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) return Unreadable(QStringLiteral("not a regular file"));

  SF_INFO info{};
  SNDFILE* sound = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (sound == nullptr) return Unreadable(QString::fromLocal8Bit(sf_strerror(nullptr)));
  sf_close(sound);

  const int sampleBytes = SampleBytes(info.format);
  if (sampleBytes == 0) return Unreadable(QStringLiteral("not a PCM wave file"));
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 ||
      info.samplerate > 384000) {
    return Unreadable(QStringLiteral("implausible channels or sample rate"));
  }
  // A header may claim far more data than the file holds; count only the
  // frames its bytes can carry.
  const std::int64_t frameBytes = std::int64_t{info.channels} * sampleBytes;
  const std::int64_t frames = std::min<std::int64_t>(info.frames, file.size() / frameBytes);
  if (frames <= 0) return Unreadable(QStringLiteral("no sound data"));

  // Rounded up, so that a race held for this long never starts before the end.
  const std::int64_t ms = (frames * 1000 + info.samplerate - 1) / info.samplerate;
  return {std::min(std::chrono::milliseconds(ms), kLongestSound), {}};
}

}  // namespace galop
