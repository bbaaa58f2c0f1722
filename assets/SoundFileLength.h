#pragma once

#include <QString>
#include <chrono>

namespace galop {

// No sound holds the race longer than this, whatever its file claims.
inline constexpr std::chrono::milliseconds kLongestSound{30000};

struct SoundFileCheck {
  std::chrono::milliseconds length{0};  // zero when the file cannot be played
  QString problem;                      // why not, in a few words; empty when fine
};

// Reads the header of the wave file at `path` and works out how long one
// play of it lasts. Only the formats the player plays count as readable
// (PCM of 8 to 32 bits, or 32-bit float, in a RIFF wave file). The length
// never exceeds what the file's bytes can hold, nor kLongestSound.
SoundFileCheck CheckSoundFile(const QString& path);

}  // namespace galop
