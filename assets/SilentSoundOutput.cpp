// SPDX-License-Identifier: MIT
#include "SoundOutput.h"

namespace galop {

namespace {

// Where the machine has no audio output: the game plays on in silence.
class SilentOutput final : public SoundOutput {
 public:
  bool Present() override { return false; }
  void Play(MixSamples, MixSamples) override {}
  void Stop() override {}
  std::optional<std::chrono::milliseconds> StillToHear() const override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<SoundOutput> SilentSoundOutput() {
  return std::make_unique<SilentOutput>();
}

}  // namespace galop
