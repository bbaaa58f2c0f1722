// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace galop::sim {

struct SimOptions {
  std::uint64_t races = 1'000'000;
  bool racesGiven = false;
  std::optional<std::uint64_t> seed;  // none given: taken from the clock and printed
  std::optional<std::string> csvPath;
  std::optional<std::uint32_t> replay;  // a card seed: run that card's race again
  std::optional<std::uint32_t> card;    // a card seed: the true odds of that card
  bool survey = false;                  // the exact odds of every card the draw can deal
  bool help = false;
};

// The outcome of reading the command line: options, or the message that
// explains what is wrong with it.
struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the command line is good
};

ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace galop::sim
