// SPDX-License-Identifier: MIT
// Writes the game's two sounds, trumpet.wav and hizume.wav, into the folder
// given as the only argument. The output is the same on every run.
#include <cstdio>
#include <string>

#include "Fanfare.h"
#include "Hoofbeats.h"
#include "WaveFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  using namespace galop::soundgen;
  bool ok = true;
  ok = WriteWave16(folder + "/trumpet.wav", Fanfare(), 0.70) && ok;
  ok = WriteWave16(folder + "/hizume.wav", Hoofbeats(), 0.80) && ok;
  if (!ok) {
    std::fprintf(stderr, "galop-soundgen: cannot write the sounds into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
