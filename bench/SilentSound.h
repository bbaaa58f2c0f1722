// SPDX-License-Identifier: MIT
#pragma once

#include "SoundService.h"

namespace galop::bench {

// No sound and no fanfare: the race clock starts at once.
class SilentSound final : public SoundService {
 public:
  void PlayOnce(const QString&) override {}
  void PlayLoop(const QString&) override {}
  void Stop() override {}
  std::chrono::milliseconds Length(const QString&) override { return std::chrono::milliseconds(0); }
};

}  // namespace galop::bench
