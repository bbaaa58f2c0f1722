// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

namespace galop {

// No sound plays, or holds the race, longer than this, whatever its file claims.
inline constexpr std::chrono::milliseconds kLongestSound{30000};

// A sound read into memory as 16-bit samples, interleaved by channel.
struct SoundClip {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
  QString problem;  // why the file gave no sound, in a few words; empty when it did
  QString note;     // what is wrong with a file that still gave sound; empty when nothing is

  bool IsEmpty() const { return samples.empty(); }
  // How long one play lasts, rounded up so that a race held for this long
  // never starts before the sound's end.
  std::chrono::milliseconds Length() const;
};

// Reads the wave file at `path` through libsndfile. Only the formats the
// player can play count (PCM of 8 to 32 bits or 32-bit float, one or two
// channels). The samples are those the file's bytes really hold, whatever
// its header claims, and at most kLongestSound of them. A header claiming
// more data than the file holds leaves a note saying so.
SoundClip ReadSoundClip(const QString& path);

// Writes `clip` as a plain 16-bit PCM wave file whose header matches its
// data exactly.
bool WriteSoundClip(const SoundClip& clip, const QString& path);

}  // namespace galop
