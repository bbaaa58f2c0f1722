// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

namespace galop::bench {

// The value below which `share` (0..1) of the values lie, nearest rank.
inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

inline double Median(std::vector<double> values) {
  return Percentile(std::move(values), 0.5);
}

}  // namespace galop::bench
