// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace galop::test {

// Races from fixed draws, kept as exact bit patterns, so that two builds of
// the rules can be compared bit for bit. Plain data only: the same header is
// shared by code built for different CPUs.
inline constexpr int kExactRaces = 3;

struct ExactRaceResults {
  // One move step: horse rated 8 at X 600, draw with bits 0x3F64B06D.
  std::uint32_t oneStep = 0;
  // Races run tick by tick from seeded cards: each horse's final position
  // (float bits) and place, horses 1..7.
  std::array<std::array<std::uint32_t, 7>, kExactRaces> finalX{};
  std::array<std::array<int, 7>, kExactRaces> place{};
  // A race drawn so that horse 1 ends one ulp short of a whole number
  // (X 618), in the finish line's band with horse 2: fused, it would fall to
  // the line key of horse 2 and be placed before it. Places, horses 1..7,
  // from the evaluator and from the race run tick by tick.
  std::array<int, 7> closeFinishEvaluated{};
  std::array<int, 7> closeFinishRun{};
  // Hashes of many races' places on the evaluator, on both random sources,
  // and of a seeded card's true odds (hit rates and returns, double bits).
  std::uint64_t evaluatorOnGameSource = 0;
  std::uint64_t evaluatorOnFastSource = 0;
  std::uint64_t trueOdds = 0;
  // The same card's exact figures (hit rates, double bits) on one thread
  // and on three.
  std::uint64_t exactOdds = 0;
  std::uint64_t exactOddsOnThreeThreads = 0;
};

ExactRaceResults RunExactRaces();

}  // namespace galop::test
