// SPDX-License-Identifier: MIT
#include "NumberText.h"

namespace galop {

std::string PlainText(std::int64_t value) {
  return std::to_string(value);
}

std::string SignedText(std::int64_t value) {
  // The sign place is a space for zero and positive numbers.
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

}  // namespace galop
