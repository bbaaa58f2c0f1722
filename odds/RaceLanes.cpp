#include "RaceLanes.h"

#include <climits>
#include <cstring>

#include "RaceSteps.h"

// Vectors of eight lanes in the compiler's generic vector types: the same
// source compiles to two SSE2 registers, one AVX2 register or one AVX-512VL
// register, always the same IEEE operations lane by lane. Vectors never
// cross a function boundary that is not inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace galop {

namespace {

using U32s = std::uint32_t __attribute__((vector_size(32)));
using I32s = std::int32_t __attribute__((vector_size(32)));
using F32s = float __attribute__((vector_size(32)));

#define GALOP_INLINE [[gnu::always_inline]] inline

GALOP_INLINE U32s Load(const std::array<std::uint32_t, kLanes>& values) {
  U32s v;
  std::memcpy(&v, values.data(), sizeof v);
  return v;
}

GALOP_INLINE void Store(std::array<std::uint32_t, kLanes>& values, const U32s& v) {
  std::memcpy(values.data(), &v, sizeof v);
}

// The same bits seen as another vector type.
template <class To, class From>
GALOP_INLINE To Bits(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

template <class V, class T>
GALOP_INLINE V Splat(T value) {
  V v;
  for (int i = 0; i < kLanes; ++i) v[i] = value;
  return v;
}

// xoshiro128+, eight lanes at once; the top 24 bits of each sum.
struct Streams {
  U32s s0, s1, s2, s3;

  GALOP_INLINE U32s Next() {
    const U32s result = (s0 + s3) >> 8;
    const U32s t = s1 << 9;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = (s3 << 11) | (s3 >> 21);
    return result;
  }
};

// Int(Rnd x n) of a 24-bit draw m: floor(m x n / 2^24), exact in integers.
GALOP_INLINE I32s IntOfDraws(const U32s& m, int n) {
  return Bits<I32s>((m * static_cast<std::uint32_t>(n)) >> 24);
}

// The place keys of FinishingOrder, lane by lane: lower is placed earlier.
GALOP_INLINE I32s PlacingKeys(const F32s& x) {
  const I32s testPoint = __builtin_convertvector(x + 300.0f, I32s);  // positive: rounds down
  // (v + 149) / 300 rounded down; exact in float for v below 2^24.
  const F32s band = __builtin_convertvector(testPoint + kScanHalfBelow, F32s) / float(kLineStep);
  const I32s tick = kEndTick - __builtin_convertvector(band, I32s);
  const I32s inWindow = (tick << 14) + testPoint;
  const I32s beyond = testPoint > kFirstWindowTop;  // placed before any window, further right first
  return (beyond & -testPoint) | (~beyond & inWindow);
}

// First and second horse of each lane: the lowest key, then the lowest of
// the rest; equal keys go to the lower-numbered horse.
GALOP_INLINE void FirstTwo(const std::array<I32s, kHorseSlots>& key, I32s& first, I32s& second) {
  I32s best = key[1];
  first = Splat<I32s>(1);
  for (int h = 2; h <= kHorses; ++h) {
    const I32s better = key[static_cast<std::size_t>(h)] < best;
    best = (better & key[static_cast<std::size_t>(h)]) | (~better & best);
    first = (better & h) | (~better & first);
  }
  best = Splat<I32s>(INT_MAX);
  second = Splat<I32s>(0);
  for (int h = 1; h <= kHorses; ++h) {
    const I32s better = (key[static_cast<std::size_t>(h)] < best) & (first != h);
    best = (better & key[static_cast<std::size_t>(h)]) | (~better & best);
    second = (better & h) | (~better & second);
  }
}

// The draws of the four races of a group, as integers in every lane.
GALOP_INLINE std::array<U32s, kGroupRaces> Turned(const U32s& m) {
  return {m, (m + kQuarterTurn) & kDrawMask, (m + 2 * kQuarterTurn) & kDrawMask,
          (m + 3 * kQuarterTurn) & kDrawMask};
}

GALOP_INLINE void RunBlock(const CardRatings& card, LaneStreams& state, RaceBlock& block) {
  Streams rnd{Load(state.s0), Load(state.s1), Load(state.s2), Load(state.s3)};

  // The start boost: n + 1 passes, n = Int(Rnd x 5) + 8, each raising a
  // drawn horse's rating by 1.
  std::array<std::array<F32s, kHorseSlots>, kGroupRaces> rating{};
  for (auto& race : rating)
    for (int h = 1; h <= kHorses; ++h)
      race[static_cast<std::size_t>(h)] = Splat<F32s>(card[static_cast<std::size_t>(h)]);
  const std::array<U32s, kGroupRaces> countDraws = Turned(rnd.Next());
  std::array<I32s, kGroupRaces> lastPass;
  for (std::size_t race = 0; race < kGroupRaces; ++race)
    lastPass[race] = IntOfDraws(countDraws[race], 5) + 8;
  const I32s one = Bits<I32s>(Splat<F32s>(1.0f));
  for (int pass = 0; pass < kBoostPassDraws; ++pass) {
    const std::array<U32s, kGroupRaces> draws = Turned(rnd.Next());
    for (std::size_t race = 0; race < kGroupRaces; ++race) {
      const I32s horse = IntOfDraws(draws[race], kHorses) + 1;
      const I32s runs = pass <= lastPass[race];
      for (int h = 1; h <= kHorses; ++h) {
        F32s& r = rating[race][static_cast<std::size_t>(h)];
        r = r + Bits<F32s>(runs & (horse == h) & one);
      }
    }
  }

  // The moving ticks, horse by horse. The race's step is draw x rating,
  // x 10, added to the position, each rounded to float. Scaling by 2^-24 is
  // exact, so m x (rating x 2^-24) rounds exactly as (m x 2^-24) x rating;
  // the turned draws are whole numbers below 2^24, exact in float.
  constexpr float kDrawUnit = 1.0f / 16777216.0f;
  std::array<std::array<I32s, kHorseSlots>, kGroupRaces> key{};
  for (int h = 1; h <= kHorses; ++h) {
    const auto i = static_cast<std::size_t>(h);
    const F32s scaled0 = rating[0][i] * kDrawUnit;
    const F32s scaled1 = rating[1][i] * kDrawUnit;
    const F32s scaled2 = rating[2][i] * kDrawUnit;
    const F32s scaled3 = rating[3][i] * kDrawUnit;
    F32s x0 = Splat<F32s>(kStartX);
    F32s x1 = x0;
    F32s x2 = x0;
    F32s x3 = x0;
    for (int tick = 1; tick <= kLastMovingTick; ++tick) {
      const std::array<U32s, kGroupRaces> draw = Turned(rnd.Next());
      const F32s draw0 = __builtin_convertvector(Bits<I32s>(draw[0]), F32s);
      const F32s draw1 = __builtin_convertvector(Bits<I32s>(draw[1]), F32s);
      const F32s draw2 = __builtin_convertvector(Bits<I32s>(draw[2]), F32s);
      const F32s draw3 = __builtin_convertvector(Bits<I32s>(draw[3]), F32s);
      const F32s product0 = draw0 * scaled0;
      const F32s product1 = draw1 * scaled1;
      const F32s product2 = draw2 * scaled2;
      const F32s product3 = draw3 * scaled3;
      const F32s step0 = product0 * 10.0f;
      const F32s step1 = product1 * 10.0f;
      const F32s step2 = product2 * 10.0f;
      const F32s step3 = product3 * 10.0f;
      x0 = x0 + step0;
      x1 = x1 + step1;
      x2 = x2 + step2;
      x3 = x3 + step3;
    }
    key[0][i] = PlacingKeys(x0);
    key[1][i] = PlacingKeys(x1);
    key[2][i] = PlacingKeys(x2);
    key[3][i] = PlacingKeys(x3);
  }

  for (std::size_t race = 0; race < kGroupRaces; ++race) {
    I32s first, second;
    FirstTwo(key[race], first, second);
    for (int lane = 0; lane < kLanes; ++lane) {
      const auto at = static_cast<std::size_t>(kGroupRaces * lane) + race;
      block.first[at] = static_cast<std::int8_t>(first[lane]);
      block.second[at] = static_cast<std::int8_t>(second[lane]);
    }
  }
  Store(state.s0, rnd.s0);
  Store(state.s1, rnd.s1);
  Store(state.s2, rnd.s2);
  Store(state.s3, rnd.s3);
}

void RunBaseline(const CardRatings& card, LaneStreams& streams, RaceBlock& block) {
  RunBlock(card, streams, block);
}

#if defined(__x86_64__) || defined(__i386__)
#define GALOP_LANES_X86 1
[[gnu::target("avx2")]] void RunAvx2(const CardRatings& card, LaneStreams& streams,
                                     RaceBlock& block) {
  RunBlock(card, streams, block);
}

[[gnu::target("avx2,avx512f,avx512vl")]] void RunAvx512(const CardRatings& card,
                                                        LaneStreams& streams, RaceBlock& block) {
  RunBlock(card, streams, block);
}
#endif

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

LaneStreams SeedLanes(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t mix = seed;
  mix = SplitMix(mix) ^ stream;
  mix = SplitMix(mix);
  LaneStreams streams;
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    const std::uint64_t a = SplitMix(mix);
    const std::uint64_t b = SplitMix(mix);
    streams.s0[lane] = static_cast<std::uint32_t>(a);
    streams.s1[lane] = static_cast<std::uint32_t>(a >> 32);
    streams.s2[lane] = static_cast<std::uint32_t>(b);
    streams.s3[lane] = static_cast<std::uint32_t>(b >> 32) | 1u;  // never the all-zero state
  }
  return streams;
}

std::vector<LaneIsa> LaneIsasOfThisCpu() {
  std::vector<LaneIsa> isas{LaneIsa::kBaseline};
#ifdef GALOP_LANES_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) isas.push_back(LaneIsa::kAvx2);
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
      __builtin_cpu_supports("avx512vl"))
    isas.push_back(LaneIsa::kAvx512);
#endif
  return isas;
}

LaneIsa FastestLaneIsa() {
  static const LaneIsa fastest = LaneIsasOfThisCpu().back();
  return fastest;
}

const char* LaneIsaName(LaneIsa isa) {
  switch (isa) {
    case LaneIsa::kAvx2:
      return "AVX2";
    case LaneIsa::kAvx512:
      return "AVX-512";
    case LaneIsa::kBaseline:
      break;
  }
  return "baseline";
}

RunBlockFn BlockRunner(LaneIsa isa) {
#ifdef GALOP_LANES_X86
  if (isa == LaneIsa::kAvx512) return RunAvx512;
  if (isa == LaneIsa::kAvx2) return RunAvx2;
#else
  (void)isa;
#endif
  return RunBaseline;
}

}  // namespace galop
