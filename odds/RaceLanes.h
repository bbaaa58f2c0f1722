// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "RaceEvaluator.h"
#include "RaceSteps.h"

namespace galop {

// Races of one card run side by side, one per lane of a vector register.
// Every lane draws from its own xoshiro128+ stream, 24 bits a draw, the
// same kind of numbers the game's source gives, and runs a group of four
// races on it: race i takes every draw m turned by i quarters, m + i x 2^22
// modulo 2^24. A turn takes the 2^24 draws onto themselves, so each race is
// a race of uniform draws; the four draws of a step spread evenly over
// [0, 1), so the group's mean varies less than that of four unrelated races,
// and one stream feeds all four.
inline constexpr int kLanes = 8;
inline constexpr int kGroupRaces = 4;
inline constexpr int kBlockRaces = kGroupRaces * kLanes;  // race 4 x lane + turn

inline constexpr std::uint32_t kDrawMask = 0xFFFFFFu;     // 24-bit draws
inline constexpr std::uint32_t kQuarterTurn = 0x400000u;  // 2^22: a quarter of the draws

// The draw that race `turn` (0..3) of a group takes where the stream gives m.
constexpr std::uint32_t TurnedDraw(std::uint32_t m, int turn) {
  return (m + static_cast<std::uint32_t>(turn) * kQuarterTurn) & kDrawMask;
}

// Draws of one lane, in the order a block takes them:
inline constexpr int kBoostCountDraw = 0;  // Int(Rnd x 5) + 8: the boost's last pass
inline constexpr int kBoostPassDraws =
    kMostBoostPasses;  // one per pass; passes beyond the last go unused
inline constexpr int kFirstStepDraw = 1 + kBoostPassDraws;
// then horse 1's 152 steps, horse 2's, ... horse 7's: horses move
// independently of each other, so each can take its steps in one run.
constexpr int StepDraw(int horse, int tick) {
  return kFirstStepDraw + (horse - 1) * kLastMovingTick + (tick - 1);
}
inline constexpr int kBlockDraws = StepDraw(kHorses, kLastMovingTick) + 1;  // 1078

// The state of the eight streams, lane by lane.
struct LaneStreams {
  alignas(32) std::array<std::uint32_t, kLanes> s0{};
  alignas(32) std::array<std::uint32_t, kLanes> s1{};
  alignas(32) std::array<std::uint32_t, kLanes> s2{};
  alignas(32) std::array<std::uint32_t, kLanes> s3{};
};

// Eight streams of their own for each (seed, stream): numbered chunks of
// work give the same numbers however the chunks fall to threads.
LaneStreams SeedLanes(std::uint64_t seed, std::uint64_t stream);

// The next 24-bit draw of one lane, one lane at a time: what the vector code
// computes in every lane at once.
inline std::uint32_t NextLaneDraw(LaneStreams& streams, int lane) {
  const auto i = static_cast<std::size_t>(lane);
  std::uint32_t& s0 = streams.s0[i];
  std::uint32_t& s1 = streams.s1[i];
  std::uint32_t& s2 = streams.s2[i];
  std::uint32_t& s3 = streams.s3[i];
  const std::uint32_t result = (s0 + s3) >> 8;
  const std::uint32_t t = s1 << 9;
  s2 ^= s0;
  s3 ^= s1;
  s1 ^= s2;
  s0 ^= s3;
  s2 ^= t;
  s3 = (s3 << 11) | (s3 >> 21);
  return result;
}

// The first and second horse of each race of a block (kBlockRaces races).
struct RaceBlock {
  std::array<std::int8_t, kBlockRaces> first{};
  std::array<std::int8_t, kBlockRaces> second{};
};

// The instruction sets a block can run on. Every one gives the same races
// bit for bit: the same IEEE single-precision steps, only more lanes at once.
enum class LaneIsa { kBaseline, kAvx2, kAvx512 };

// The instruction sets this CPU runs, the baseline first.
std::vector<LaneIsa> LaneIsasOfThisCpu();
LaneIsa FastestLaneIsa();
const char* LaneIsaName(LaneIsa isa);

// Runs one block of the card's races on `streams` and leaves the streams
// kBlockDraws draws further on.
using RunBlockFn = void (*)(const CardRatings& ratings, LaneStreams& streams, RaceBlock& block);
RunBlockFn BlockRunner(LaneIsa isa);

// Runs one block on each of two sets of streams at once: the same races and
// streams, bit for bit, as a RunBlockFn on each. Null where running two at
// once gains nothing: only 512-bit vectors hold both.
using RunBlockPairFn = void (*)(const CardRatings& ratings, LaneStreams& a, RaceBlock& blockA,
                                LaneStreams& b, RaceBlock& blockB);
RunBlockPairFn BlockPairRunner(LaneIsa isa);

}  // namespace galop
