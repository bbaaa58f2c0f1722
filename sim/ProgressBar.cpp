// SPDX-License-Identifier: MIT
#include "ProgressBar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace galop::sim {

namespace {
constexpr int kWidth = 40;
}

ProgressBar::ProgressBar(std::uint64_t total)
    : total_(total), visible_(total > 0 && isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() {
  if (visible_ && shownPercent_ >= 0) std::fprintf(stderr, "\r%*s\r", kWidth + 12, "");
}

void ProgressBar::Show(std::uint64_t done) {
  if (!visible_) return;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  const int filled = percent * kWidth / 100;
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kWidth - filled), '.');
  std::fprintf(stderr, "\r[%s] %3d %%", bar.c_str(), percent);
  std::fflush(stderr);
}

}  // namespace galop::sim
