// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace galop::sim {

// The CSV file is written whole or not at all: into a temporary file beside
// it, then renamed over it. Both return an empty string on success, else why
// the file cannot be written.

// Checked before the races are run, so a bad path fails at once.
std::string CheckWritable(const std::string& path);

std::string WriteWhole(const std::string& path, const std::string& contents);

}  // namespace galop::sim
