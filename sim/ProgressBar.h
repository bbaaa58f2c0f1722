// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace galop::sim {

// A one-line bar on standard error for long runs; silent when standard error
// is not a terminal, so logs and pipes get no control characters.
class ProgressBar {
 public:
  explicit ProgressBar(std::uint64_t total);
  ~ProgressBar();  // clears the line it drew
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(std::uint64_t done);

 private:
  std::uint64_t total_;
  bool visible_;
  int shownPercent_ = -1;
};

}  // namespace galop::sim
