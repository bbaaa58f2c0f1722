// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace galop::soundgen {

constexpr int kSampleRate = 44100;

// Mono signal in [-1, 1] at kSampleRate.
using Signal = std::vector<double>;

// Scales `signal` so that its loudest sample sits at `peak` (of full scale),
// rounds it to 16-bit PCM and writes it as a mono WAV file. The bytes depend
// only on the samples, so a regenerated file is identical to the last one.
bool WriteWave16(const std::string& path, const Signal& signal, double peak);

}  // namespace galop::soundgen
