// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>

#include "SoundOutput.h"

namespace galop {

// The game's hold on an output whose thread may still be closing its
// stream when the game lets go: letting go ends the output without waiting
// on the close, and the output lives on until its thread is done with it.
// `Output` is shared-owned by that thread and has End().
template <class Output>
class HeldSoundOutput final : public SoundOutput {
 public:
  template <class... Args>
  explicit HeldSoundOutput(Args&&... args)
      : output_(std::make_shared<Output>(std::forward<Args>(args)...)) {}
  ~HeldSoundOutput() override { output_->End(); }
  HeldSoundOutput(const HeldSoundOutput&) = delete;
  HeldSoundOutput& operator=(const HeldSoundOutput&) = delete;

  void Look(std::function<void(bool found)> found) override { output_->Look(std::move(found)); }
  bool Present() override { return output_->Present(); }
  void Prepare() override { output_->Prepare(); }
  void Play(MixSamples once, MixSamples loop) override {
    output_->Play(std::move(once), std::move(loop));
  }
  void Stop() override { output_->Stop(); }
  std::optional<std::chrono::milliseconds> StillToHear() const override {
    return output_->StillToHear();
  }

 private:
  std::shared_ptr<Output> output_;
};

}  // namespace galop
