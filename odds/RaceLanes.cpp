// SPDX-License-Identifier: MIT
#include "RaceLanes.h"

#include <climits>
#include <cstring>
#include <type_traits>
#include <utility>

#include "InlinedVectors.h"
#include "RaceSteps.h"

// Vectors of eight lanes in the compiler's generic vector types: the same
// source compiles to two SSE2 registers, one AVX2 register or one AVX-512VL
// register, always the same IEEE operations lane by lane; two blocks side
// by side fill one 512-bit register. Vectors never cross a function
// boundary that is not inlined.

namespace galop {

namespace {

// The vectors of `N` lanes: eight for one block, sixteen for two blocks
// side by side.
template <int N>
struct Vectors {
  typedef std::uint32_t U __attribute__((vector_size(4 * N)));
  typedef std::int32_t I __attribute__((vector_size(4 * N)));
  typedef float F __attribute__((vector_size(4 * N)));
};

// The blocks a vector of N lanes runs at once, eight lanes each.
template <int N>
inline constexpr std::size_t kParts = N / kLanes;

// Block `Part`'s eight lanes of a wider vector, and two blocks' lanes as
// one vector: shuffles the compiler keeps in registers.
template <std::size_t Part, class V, std::size_t... lane>
GALOP_INLINE auto TakeLanes(const V& v, std::index_sequence<lane...>) {
  return __builtin_shufflevector(v, v, (Part * kLanes + lane)...);
}
template <std::size_t Part, class V>
GALOP_INLINE auto PartOf(const V& v) {
  return TakeLanes<Part>(v, std::make_index_sequence<kLanes>());
}
template <class V8, std::size_t... lane>
GALOP_INLINE auto JoinLanes(const V8& a, const V8& b, std::index_sequence<lane...>) {
  return __builtin_shufflevector(a, b, lane...);
}
template <class V8>
GALOP_INLINE auto Join(const V8& a, const V8& b) {
  return JoinLanes(a, b, std::make_index_sequence<2 * kLanes>());
}

// Runs `body` for each block of a vector of N lanes, its number a constant.
template <int N, class Body>
GALOP_INLINE void ForEachPart(Body body) {
  body(std::integral_constant<std::size_t, 0>());
  if constexpr (kParts < N >> 1) body(std::integral_constant<std::size_t, 1>());
}

// One of the streams' four words, lane by lane, of every block run at once.
template <int N>
GALOP_INLINE typename Vectors<N>::U Load(const std::array<LaneStreams*, kParts<N>>& states,
                                         std::array<std::uint32_t, kLanes> LaneStreams::*word) {
  std::array<typename Vectors<kLanes>::U, kParts<N>> eight;
  for (std::size_t part = 0; part < kParts<N>; ++part)
    std::memcpy(&eight[part], (states[part]->*word).data(), sizeof eight[part]);
  if constexpr (N == kLanes)
    return eight[0];
  else
    return Join(eight[0], eight[1]);
}

template <int N>
GALOP_INLINE void Store(const std::array<LaneStreams*, kParts<N>>& states,
                        std::array<std::uint32_t, kLanes> LaneStreams::*word,
                        const typename Vectors<N>::U& v) {
  ForEachPart<N>([&](auto part) {
    const typename Vectors<kLanes>::U eight = PartOf<part>(v);
    std::memcpy((states[part]->*word).data(), &eight, sizeof eight);
  });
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
  for (std::size_t i = 0; i < sizeof(V) / sizeof(T); ++i) v[i] = value;
  return v;
}

// xoshiro128+, every lane at once; the top 24 bits of each sum. The four
// words are the caller's own variables: kept in a structure of four
// 512-bit vectors, the compiler would keep them in memory.
template <class U>
GALOP_INLINE U NextDraws(U& s0, U& s1, U& s2, U& s3) {
  const U result = (s0 + s3) >> 8;
  const U t = s1 << 9;
  s2 ^= s0;
  s3 ^= s1;
  s1 ^= s2;
  s0 ^= s3;
  s2 ^= t;
  s3 = (s3 << 11) | (s3 >> 21);
  return result;
}

// Int(Rnd x n) of a 24-bit draw m: floor(m x n / 2^24), exact in integers.
template <int N>
GALOP_INLINE typename Vectors<N>::I IntOfDraws(const typename Vectors<N>::U& m, int n) {
  return Bits<typename Vectors<N>::I>((m * static_cast<std::uint32_t>(n)) >> 24);
}

// The place keys of FinishingOrder, lane by lane: lower is placed earlier.
template <int N>
GALOP_INLINE typename Vectors<N>::I PlacingKeys(const typename Vectors<N>::F& x) {
  using I = typename Vectors<N>::I;
  using F = typename Vectors<N>::F;
  const I testPoint = __builtin_convertvector(x + 300.0f, I);  // positive: rounds down
  // (v + 149) / 300 rounded down; exact in float for v below 2^24.
  const F band = __builtin_convertvector(testPoint + kScanHalfBelow, F) / float(kLineStep);
  const I tick = kEndTick - __builtin_convertvector(band, I);
  const I inWindow = (tick << 14) + testPoint;
  const I beyond = testPoint > kFirstWindowTop;  // placed before any window, further right first
  return (beyond & -testPoint) | (~beyond & inWindow);
}

// First and second horse of each lane: the lowest key, then the lowest of
// the rest; equal keys go to the lower-numbered horse.
template <int N>
GALOP_INLINE void FirstTwo(const std::array<typename Vectors<N>::I, kHorseSlots>& key,
                           typename Vectors<N>::I& first, typename Vectors<N>::I& second) {
  using I = typename Vectors<N>::I;
  I best = key[1];
  first = Splat<I>(1);
  for (int h = 2; h <= kHorses; ++h) {
    const I better = key[static_cast<std::size_t>(h)] < best;
    best = (better & key[static_cast<std::size_t>(h)]) | (~better & best);
    first = (better & h) | (~better & first);
  }
  best = Splat<I>(INT_MAX);
  second = Splat<I>(0);
  for (int h = 1; h <= kHorses; ++h) {
    const I better = (key[static_cast<std::size_t>(h)] < best) & (first != h);
    best = (better & key[static_cast<std::size_t>(h)]) | (~better & best);
    second = (better & h) | (~better & second);
  }
}

// The draws of the four races of a group, as integers in every lane.
template <int N>
GALOP_INLINE std::array<typename Vectors<N>::U, kGroupRaces> Turned(
    const typename Vectors<N>::U& m) {
  return {m, (m + kQuarterTurn) & kDrawMask, (m + 2 * kQuarterTurn) & kDrawMask,
          (m + 3 * kQuarterTurn) & kDrawMask};
}

// A horse's boosted rating in a race of the group, block by block, as one
// vector of every lane.
template <int N, class Ratings>
GALOP_INLINE typename Vectors<N>::F RatingLanes(const Ratings& rating, std::size_t race,
                                                std::size_t h) {
  if constexpr (N == kLanes)
    return rating[0][race][h];
  else
    return Join(rating[0][race][h], rating[1][race][h]);
}

// A figure of every horse in every race of the group, block by block: eight
// lanes each.
template <int N, class T>
using PerBlockRace = std::array<std::array<std::array<T, kHorseSlots>, kGroupRaces>, kParts<N>>;

// The start boost: n + 1 passes, n = Int(Rnd x 5) + 8, each raising a
// drawn horse's rating by 1.
template <int N, class Next>
GALOP_INLINE PerBlockRace<N, typename Vectors<kLanes>::F> BoostedRatings(const CardRatings& card,
                                                                         const Next& next) {
  using U = typename Vectors<N>::U;
  using U8 = typename Vectors<kLanes>::U;
  using I8 = typename Vectors<kLanes>::I;
  using F8 = typename Vectors<kLanes>::F;
  PerBlockRace<N, F8> rating{};
  for (auto& block : rating)
    for (auto& race : block)
      for (int h = 1; h <= kHorses; ++h)
        race[static_cast<std::size_t>(h)] = Splat<F8>(card[static_cast<std::size_t>(h)]);
  const U countDraw = next();
  std::array<std::array<I8, kGroupRaces>, kParts<N>> lastPass;
  ForEachPart<N>([&](auto part) {
    const std::array<U8, kGroupRaces> countDraws = Turned<kLanes>(U8(PartOf<part>(countDraw)));
    for (std::size_t race = 0; race < kGroupRaces; ++race)
      lastPass[part][race] =
          IntOfDraws<kLanes>(countDraws[race], kBoostCountChoices) + kBoostLastPassLeast;
  });
  const I8 one = Bits<I8>(Splat<F8>(1.0f));
  for (int pass = 0; pass < kBoostPassDraws; ++pass) {
    const U passDraw = next();
    ForEachPart<N>([&](auto part) {
      const std::array<U8, kGroupRaces> draws = Turned<kLanes>(U8(PartOf<part>(passDraw)));
      for (std::size_t race = 0; race < kGroupRaces; ++race) {
        const I8 horse = IntOfDraws<kLanes>(draws[race], kHorses) + 1;
        const I8 runs = pass <= lastPass[part][race];
        for (int h = 1; h <= kHorses; ++h) {
          F8& r = rating[part][race][static_cast<std::size_t>(h)];
          r = r + Bits<F8>(runs & (horse == h) & one);
        }
      }
    });
  }
  return rating;
}

// The moving ticks, horse by horse, and each horse's place key at their
// end. The race's step is draw x rating, x 10, added to the position, each
// rounded to float. Scaling by 2^-24 is exact, so m x (rating x 2^-24)
// rounds exactly as (m x 2^-24) x rating; the turned draws are whole
// numbers below 2^24, exact in float.
template <int N, class Next>
GALOP_INLINE PerBlockRace<N, typename Vectors<kLanes>::I> PlaceKeysAfterMoving(
    const PerBlockRace<N, typename Vectors<kLanes>::F>& rating, const Next& next) {
  using U = typename Vectors<N>::U;
  using I = typename Vectors<N>::I;
  using F = typename Vectors<N>::F;
  using F8 = typename Vectors<kLanes>::F;
  constexpr float kDrawUnit = 1.0f / 16777216.0f;
  PerBlockRace<N, typename Vectors<kLanes>::I> key{};
  for (int h = 1; h <= kHorses; ++h) {
    const auto i = static_cast<std::size_t>(h);
    const F scaled0 = RatingLanes<N>(rating, 0, i) * kDrawUnit;
    const F scaled1 = RatingLanes<N>(rating, 1, i) * kDrawUnit;
    const F scaled2 = RatingLanes<N>(rating, 2, i) * kDrawUnit;
    const F scaled3 = RatingLanes<N>(rating, 3, i) * kDrawUnit;
    F x0 = Splat<F>(kStartX);
    F x1 = x0;
    F x2 = x0;
    F x3 = x0;
    for (int tick = 1; tick <= kLastMovingTick; ++tick) {
      const std::array<U, kGroupRaces> draw = Turned<N>(next());
      const F draw0 = __builtin_convertvector(Bits<I>(draw[0]), F);
      const F draw1 = __builtin_convertvector(Bits<I>(draw[1]), F);
      const F draw2 = __builtin_convertvector(Bits<I>(draw[2]), F);
      const F draw3 = __builtin_convertvector(Bits<I>(draw[3]), F);
      const F product0 = draw0 * scaled0;
      const F product1 = draw1 * scaled1;
      const F product2 = draw2 * scaled2;
      const F product3 = draw3 * scaled3;
      const F step0 = product0 * 10.0f;
      const F step1 = product1 * 10.0f;
      const F step2 = product2 * 10.0f;
      const F step3 = product3 * 10.0f;
      x0 = x0 + step0;
      x1 = x1 + step1;
      x2 = x2 + step2;
      x3 = x3 + step3;
    }
    ForEachPart<N>([&](auto part) {
      key[part][0][i] = PlacingKeys<kLanes>(F8(PartOf<part>(x0)));
      key[part][1][i] = PlacingKeys<kLanes>(F8(PartOf<part>(x1)));
      key[part][2][i] = PlacingKeys<kLanes>(F8(PartOf<part>(x2)));
      key[part][3][i] = PlacingKeys<kLanes>(F8(PartOf<part>(x3)));
    });
  }
  return key;
}

// Each race's first and second horse into its block, lane by lane.
template <int N>
GALOP_INLINE void StorePlaces(const PerBlockRace<N, typename Vectors<kLanes>::I>& key,
                              const std::array<RaceBlock*, kParts<N>>& blocks) {
  using I8 = typename Vectors<kLanes>::I;
  for (std::size_t part = 0; part < kParts<N>; ++part) {
    RaceBlock& block = *blocks[part];
    for (std::size_t race = 0; race < kGroupRaces; ++race) {
      I8 first, second;
      FirstTwo<kLanes>(key[part][race], first, second);
      for (int lane = 0; lane < kLanes; ++lane) {
        const auto at = static_cast<std::size_t>(kGroupRaces * lane) + race;
        block.first[at] = static_cast<std::int8_t>(first[lane]);
        block.second[at] = static_cast<std::int8_t>(second[lane]);
      }
    }
  }
}

// One block of races on each of `states`, eight lanes of the vectors each.
// The moving ticks, nearly all the work, run on every lane at once; the
// boost and the places, whose comparisons the compiler only keeps in
// vectors of eight lanes, run block by block.
template <int N>
GALOP_INLINE void RunBlocks(const CardRatings& card,
                            const std::array<LaneStreams*, kParts<N>>& states,
                            const std::array<RaceBlock*, kParts<N>>& blocks) {
  using U = typename Vectors<N>::U;
  U s0 = Load<N>(states, &LaneStreams::s0);
  U s1 = Load<N>(states, &LaneStreams::s1);
  U s2 = Load<N>(states, &LaneStreams::s2);
  U s3 = Load<N>(states, &LaneStreams::s3);
  const auto next = [&]() GALOP_INLINE_LAMBDA { return NextDraws(s0, s1, s2, s3); };
  const auto rating = BoostedRatings<N>(card, next);
  StorePlaces<N>(PlaceKeysAfterMoving<N>(rating, next), blocks);
  Store<N>(states, &LaneStreams::s0, s0);
  Store<N>(states, &LaneStreams::s1, s1);
  Store<N>(states, &LaneStreams::s2, s2);
  Store<N>(states, &LaneStreams::s3, s3);
}

GALOP_INLINE void RunBlock(const CardRatings& card, LaneStreams& state, RaceBlock& block) {
  RunBlocks<kLanes>(card, {&state}, {&block});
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

// Two blocks in the 16 lanes of 512-bit vectors: the same operations on
// each lane as the eight-lane code, half the instructions per race.
[[gnu::target("avx2,avx512f,avx512vl")]] void RunAvx512Pair(const CardRatings& card, LaneStreams& a,
                                                            RaceBlock& blockA, LaneStreams& b,
                                                            RaceBlock& blockB) {
  RunBlocks<2 * kLanes>(card, {&a, &b}, {&blockA, &blockB});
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

RunBlockPairFn BlockPairRunner(LaneIsa isa) {
#ifdef GALOP_LANES_X86
  if (isa == LaneIsa::kAvx512) return RunAvx512Pair;
#else
  (void)isa;
#endif
  return nullptr;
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
