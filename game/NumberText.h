// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace galop {

// The two ways the panel turns a number into text.
// Plain text: the digits ("90"). Signed text: a sign place, then the digits
// (" 100"); the sign place holds '-' for a negative number.
std::string PlainText(std::int64_t value);
std::string SignedText(std::int64_t value);

}  // namespace galop
