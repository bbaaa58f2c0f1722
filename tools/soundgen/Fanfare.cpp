// SPDX-License-Identifier: MIT
#include "Fanfare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ExactMath.h"

namespace galop::soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLength = 3.0;  // seconds
constexpr int kHarmonics = 14;

struct Note {
  double start;      // seconds
  double hold;       // seconds until the release begins
  double frequency;  // Hz
  double level;      // relative loudness of this voice
};

// Pitches of the call, in G major.
constexpr double kD4 = 293.66, kG4 = 392.00, kB4 = 493.88, kD5 = 587.33, kG5 = 783.99;

constexpr Note kCall[] = {
    {0.03, 0.15, kD4, 0.80},
    {0.21, 0.15, kG4, 0.85},
    {0.39, 0.15, kB4, 0.90},
    {0.57, 0.48, kD5, 1.00},
    {1.10, 0.13, kB4, 0.85},
    {1.27, 0.13, kD5, 0.90},
    // The top note, with two lower voices joining for the closing chord.
    {1.44, 1.38, kG5, 1.00},
    {1.44, 1.38, kD5, 0.55},
    {1.44, 1.38, kB4, 0.45},
};

constexpr double kRelease = 0.08;

// Loudness of a note `t` seconds after its start: a fast attack that
// overshoots a little (the "blat" of a brass onset), a settle to the
// sustain level, a slight swell on long notes, and a short release.
double Envelope(double t, double hold) {
  double level;
  if (t < 0.025) {
    level = 1.15 * (t / 0.025);
  } else {
    const double settle = 0.85 + 0.30 * Exp(-(t - 0.025) / 0.04);
    const double swell = hold > 0.6 ? 0.15 * std::min(1.0, t / hold) : 0.0;
    level = settle + swell;
  }
  if (t > hold) {
    const double r = (t - hold) / kRelease;
    level *= r >= 1.0 ? 0.0 : 0.5 * (1.0 + Cos(std::numbers::pi * r));
  }
  return level;
}

// Instantaneous pitch: the lip scoops up to the note from a little below,
// and long notes gain a gentle vibrato once they have settled.
double Pitch(double t, const Note& note) {
  const double scoop = 1.0 - 0.03 * Exp(-t / 0.015);
  double vibrato = 1.0;
  if (note.hold > 0.4 && t > 0.25) {
    const double depth = 0.005 * std::min(1.0, (t - 0.25) / 0.3);
    vibrato += depth * Sin(kTwoPi * 5.5 * (t - 0.25));
  }
  return note.frequency * scoop * vibrato;
}

void AddNote(Signal& out, const Note& note) {
  const auto first = static_cast<std::size_t>(note.start * kSampleRate);
  const auto count = static_cast<std::size_t>((note.hold + kRelease) * kSampleRate);
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = Envelope(t, note.hold);
    // Brass grows brighter as it grows louder: the upper harmonics fall off
    // less steeply at full strength.
    const double rolloff = 2.4 - 1.3 * std::min(env, 1.0);
    double sample = 0.0;
    double weight = 0.0;
    for (int n = 1; n <= kHarmonics; ++n) {
      const double amplitude = Pow(static_cast<double>(n), -rolloff);
      sample += amplitude * Sin(n * phase);
      weight += amplitude;
    }
    // Weighted so that brightening changes the colour more than the level.
    out[first + i] += note.level * env * sample / std::sqrt(weight);
    phase = std::fmod(phase + kTwoPi * Pitch(t, note) / kSampleRate, kTwoPi);
  }
}

}  // namespace

Signal Fanfare() {
  Signal out(static_cast<std::size_t>(kLength * kSampleRate), 0.0);
  for (const Note& note : kCall) AddNote(out, note);
  return out;
}

}  // namespace galop::soundgen
