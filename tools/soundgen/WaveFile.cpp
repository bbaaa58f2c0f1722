// SPDX-License-Identifier: MIT
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace galop::soundgen {
namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWave16(const std::string& path, const Signal& signal, double peak) {
  double loudest = 0.0;
  for (double s : signal) loudest = std::max(loudest, std::fabs(s));
  const double gain = loudest > 0.0 ? peak / loudest : 0.0;

  const auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);               // plain PCM format block
  PutLe(out, 1, 2);                // PCM
  PutLe(out, 1, 2);                // mono
  PutLe(out, kSampleRate, 4);      // frames per second
  PutLe(out, kSampleRate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);                // bytes per frame
  PutLe(out, 16, 2);               // bits per sample
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  for (double s : signal) {
    const long q = std::clamp(std::lround(s * gain * 32767.0), -32767L, 32767L);
    PutLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFFu, 2);
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace galop::soundgen
