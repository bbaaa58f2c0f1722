// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "SoundOutput.h"

namespace galop {

// The game's hold on an output whose thread may still be closing its
// stream when the game lets go: letting go ends the output without waiting
// on the close, and the output lives on until its thread is done with it.
// `Output` is shared-owned by that thread and has End().
template <class Output>
class HeldSoundOutput final : public SoundOutput {
 public:
  ~HeldSoundOutput() override { output_->End(); }
  bool Present() const override { return output_->Present(); }
  void Prepare() override { output_->Prepare(); }
  void Play(MixSamples once, MixSamples loop) override {
    output_->Play(std::move(once), std::move(loop));
  }
  void Stop() override { output_->Stop(); }
  std::optional<std::chrono::milliseconds> StillToHear() const override {
    return output_->StillToHear();
  }

 private:
  std::shared_ptr<Output> output_ = std::make_shared<Output>();
};

}  // namespace galop
