// SPDX-License-Identifier: MIT
#include "Hoofbeats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "ExactMath.h"

namespace galop::soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLength = 1.0;  // seconds: two strides
constexpr double kStride = 0.5;
constexpr double kHitLength = 0.22;  // every footfall is silent again after this
constexpr double kFade = 0.04;       // closing fade of each footfall

struct Footfall {
  double offset;  // seconds into the stride
  double level;
  double pitch;  // Hz the thud settles to
};

// The leading legs land lightly, the last one carries the weight.
constexpr Footfall kStrideBeats[] = {{0.00, 0.55, 62.0}, {0.10, 0.70, 58.0}, {0.20, 1.00, 48.0}};
constexpr double kFirstBeat = 0.02;  // leaves the loop's first samples silent

// A small fixed noise source, so the clicks come out the same every time.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x9E3779B9u;
};

void AddFootfall(Signal& out, double start, const Footfall& beat, Noise& noise) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(kHitLength * kSampleRate);
  double phase = 0.0;
  double lastNoise = 0.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The thud: a low tone that drops in pitch as the ground gives.
    const double thud = Exp(-t / 0.045) * Sin(phase);
    // The knock of the hoof wall, short and higher.
    const double knock = 0.35 * Exp(-t / 0.012) * Sin(kTwoPi * 330.0 * t);
    // The click: a burst of noise, differentiated to keep only its edge.
    const double n = noise.Next();
    const double click = 0.25 * Exp(-t / 0.0025) * (n - lastNoise);
    lastNoise = n;

    const double attack = std::min(1.0, t / 0.002);
    const double tail = kHitLength - t;
    const double fade = tail < kFade ? 0.5 * (1.0 - Cos(std::numbers::pi * tail / kFade)) : 1.0;
    out[first + i] += beat.level * attack * fade * (thud + knock + click);

    const double frequency = beat.pitch + 95.0 * Exp(-t / 0.025);
    phase = std::fmod(phase + kTwoPi * frequency / kSampleRate, kTwoPi);
  }
}

}  // namespace

Signal Hoofbeats() {
  Signal out(static_cast<std::size_t>(kLength * kSampleRate), 0.0);
  Noise noise;
  for (double stride = 0.0; stride < kLength - 1e-9; stride += kStride) {
    for (const Footfall& beat : kStrideBeats) {
      AddFootfall(out, kFirstBeat + stride + beat.offset, beat, noise);
    }
  }
  return out;
}

}  // namespace galop::soundgen
