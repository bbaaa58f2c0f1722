// SPDX-License-Identifier: MIT
#include "TrueOdds.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "BetSlots.h"
#include "ChunkedWork.h"
#include "RaceLanes.h"

namespace galop {

namespace {

// Races are dealt out in numbered chunks, each on its own stream of the
// generator, so the sums do not depend on which thread ran which chunk.
constexpr std::uint64_t kChunkRaces = 16384;
constexpr std::uint64_t kStopCheckRaces = 512;  // a cancel is seen within a few ms
// The first round of an adaptive run: enough races to tell how many the
// card needs; later rounds run what the widest interval still asks for.
constexpr std::uint64_t kFirstRoundRaces = 16 * kChunkRaces;
constexpr double kZ99 = 2.5758293035489004;  // two-sided 99 % of the normal distribution

struct Tally {
  std::uint64_t races = 0;
  PerHorse<std::uint64_t> firsts{};  // by horse
  std::array<std::uint64_t, kPairCount> pairs{};
  // The lanes' races come in groups on one stream: the sum over groups of
  // the square of each bet's hits in the group, for the spread of the
  // groups' means.
  PerHorse<std::uint64_t> groupFirstsSquared{};
  std::array<std::uint64_t, kPairCount> groupPairsSquared{};

  void Add(const Tally& other) {
    races += other.races;
    for (std::size_t h = 0; h < firsts.size(); ++h) {
      firsts[h] += other.firsts[h];
      groupFirstsSquared[h] += other.groupFirstsSquared[h];
    }
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      pairs[k] += other.pairs[k];
      groupPairsSquared[k] += other.groupPairsSquared[k];
    }
  }

  void Count(int first, int second) {
    ++firsts[static_cast<std::size_t>(first)];
    ++pairs[static_cast<std::size_t>(PairOf(first, second))];
    ++races;
  }
};

// Runs one chunk of `races` races on the scalar evaluator; false when stopped part way.
bool RunScalarChunk(const CardRatings& ratings, std::uint64_t seed, std::uint64_t chunk,
                    std::uint64_t races, const std::stop_token& stop, Tally& tally) {
  FastRandom rnd(seed, chunk);
  for (std::uint64_t n = 0; n < races; ++n) {
    if (n % kStopCheckRaces == 0 && stop.stop_requested()) return false;
    const RaceOutcome race = EvaluateRace(ratings, rnd);
    tally.Count(race.FirstHorse, race.SecondHorse);
  }
  return true;
}

// The first `counted` races of a block into the tally.
void CountBlock(const RaceBlock& block, std::size_t counted, Tally& tally) {
  std::array<int, kBlockRaces> pair;
  for (std::size_t race = 0; race < counted; ++race) {
    pair[race] = PairOf(block.first[race], block.second[race]);
    ++tally.firsts[static_cast<std::size_t>(block.first[race])];
    ++tally.pairs[static_cast<std::size_t>(pair[race])];
  }
  tally.races += counted;
  // A bet hit g times in a group adds g^2: one for every two of its
  // races, in either order and each with itself, that hit it.
  for (std::size_t group = 0; group + kGroupRaces <= counted; group += kGroupRaces) {
    for (std::size_t a = group; a < group + kGroupRaces; ++a) {
      for (std::size_t b = group; b < group + kGroupRaces; ++b) {
        if (block.first[b] == block.first[a])
          ++tally.groupFirstsSquared[static_cast<std::size_t>(block.first[a])];
        if (pair[b] == pair[a]) ++tally.groupPairsSquared[static_cast<std::size_t>(pair[a])];
      }
    }
  }
}

// Races of one chunk on the lanes, from the `done`th on, a block at a time.
bool RunLaneBlocks(const CardRatings& ratings, LaneStreams& streams, std::uint64_t done,
                   std::uint64_t races, const std::stop_token& stop, Tally& tally) {
  static const RunBlockFn runBlock = BlockRunner(FastestLaneIsa());
  RaceBlock block;
  for (std::uint64_t n = done; n < races; n += kBlockRaces) {
    if (n % kStopCheckRaces == 0 && stop.stop_requested()) return false;
    runBlock(ratings, streams, block);
    CountBlock(block, std::min<std::uint64_t>(kBlockRaces, races - n), tally);
  }
  return true;
}

// The same on the lanes: chunks `a` and `b` (none when it has no races),
// side by side where the CPU runs two blocks at once. Each chunk's races
// are those it gives run alone.
bool RunLaneChunks(const CardRatings& ratings, std::uint64_t seed, std::uint64_t a,
                   std::uint64_t racesA, std::uint64_t b, std::uint64_t racesB,
                   const std::stop_token& stop, Tally& tally) {
  static const RunBlockPairFn runPair = BlockPairRunner(FastestLaneIsa());
  LaneStreams streamsA = SeedLanes(seed, a);
  LaneStreams streamsB = SeedLanes(seed, b);
  std::uint64_t both = 0;
  if (runPair != nullptr && racesB > 0) {
    RaceBlock blockA;
    RaceBlock blockB;
    for (; both < std::min(racesA, racesB); both += kBlockRaces) {
      if (both % kStopCheckRaces == 0 && stop.stop_requested()) return false;
      runPair(ratings, streamsA, blockA, streamsB, blockB);
      CountBlock(blockA, std::min<std::uint64_t>(kBlockRaces, racesA - both), tally);
      CountBlock(blockB, std::min<std::uint64_t>(kBlockRaces, racesB - both), tally);
    }
  }
  return RunLaneBlocks(ratings, streamsA, both, racesA, stop, tally) &&
         RunLaneBlocks(ratings, streamsB, both, racesB, stop, tally);
}

// Half the 99 % interval of a share from `hits` of the tally's races. The
// lanes' races are counted by groups of G: a group's mean z = g / G has
// sum z = hits / G and sum z^2 = squared / G^2 over races / G groups. The
// scalar engine's races are each on their own.
double HalfWidth99(std::uint64_t hits, std::uint64_t squared, std::uint64_t races,
                   TrueOddsEngine engine) {
  const auto h = static_cast<double>(hits);
  const auto n = static_cast<double>(races);
  if (engine == TrueOddsEngine::kScalar || races < kGroupRaces) {
    const double p = h / n;
    return kZ99 * std::sqrt(p * (1.0 - p) / n);
  }
  constexpr double g = kGroupRaces;
  const double groups = n / g;
  const double mean = (h / g) / groups;
  const double meanSquare = (static_cast<double>(squared) / (g * g)) / groups;
  return kZ99 * std::sqrt(std::max(meanSquare - mean * mean, 0.0) / groups);
}

TrueOdds Summarise(const RaceCardOdds& card, const Tally& tally, TrueOddsEngine engine,
                   bool complete) {
  TrueOdds result;
  result.races = tally.races;
  result.complete = complete;
  result.odds = card.Odds;
  if (tally.races == 0) return result;
  const auto record = [&](int slot, std::uint64_t hits, std::uint64_t squared) {
    const auto s = static_cast<std::size_t>(slot);
    result.hitRate[s] = static_cast<double>(hits) / static_cast<double>(tally.races);
    result.halfWidth99[s] = HalfWidth99(hits, squared, tally.races, engine);
    result.worstHalfWidth99 = std::max(result.worstHalfWidth99, result.halfWidth99[s]);
    result.returnPer10[s] = 10.0 * static_cast<double>(card.Odds[s]) * result.hitRate[s];
  };
  for (int h = 1; h <= kHorses; ++h) {
    const auto i = static_cast<std::size_t>(h);
    record(WinOddsSlot(h), tally.firsts[i], tally.groupFirstsSquared[i]);
  }
  for (int k = 0; k < kPairCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    record(PairOddsSlot(k), tally.pairs[i], tally.groupPairsSquared[i]);
  }
  return result;
}

// Runs chunks [from, to) of the settings' races into `total`; false when stopped.
bool RunRound(const RaceCardOdds& card, const TrueOddsSettings& settings, std::uint64_t from,
              std::uint64_t to, const std::stop_token& stop, Tally& total) {
  std::atomic<bool> stopped{false};
  const auto racesOf = [&](std::uint64_t chunk) {
    return chunk < to ? std::min(kChunkRaces, settings.races - chunk * kChunkRaces) : 0;
  };
  const auto add = [&](const Tally& part) { total.Add(part); };
  if (settings.engine == TrueOddsEngine::kScalar) {
    RunChunks<Tally>(
        to - from, settings.threads,
        [&](std::uint64_t c, Tally& mine) {
          const std::uint64_t chunk = from + c;
          if (RunScalarChunk(card.HorseRating, settings.seed, chunk, racesOf(chunk), stop, mine))
            return true;
          stopped = true;
          return false;
        },
        add);
  } else {
    // The chunks go out two by two, for the CPUs that run two at once.
    RunChunks<Tally>((to - from + 1) / 2, settings.threads,
                     [&](std::uint64_t c, Tally& mine) {
                       const std::uint64_t a = from + 2 * c;
                       if (RunLaneChunks(card.HorseRating, settings.seed, a, racesOf(a), a + 1,
                                         racesOf(a + 1), stop, mine))
                         return true;
                       stopped = true;
                       return false;
                     },
                     add);
  }
  return !stopped && !stop.stop_requested();
}

std::uint64_t ChunksOf(std::uint64_t races) {
  return (races + kChunkRaces - 1) / kChunkRaces;
}

}  // namespace

RaceCardOdds CardOf(const GameState& state) {
  return RaceCardOdds{state.HorseRating, state.Odds};
}

TrueOdds SimulateTrueOdds(const RaceCardOdds& card, const TrueOddsSettings& settings,
                          std::stop_token stop) {
  const std::uint64_t allChunks = ChunksOf(settings.races);
  const bool adaptive = settings.halfWidth99 > 0.0;
  std::uint64_t chunksRun = 0;
  std::uint64_t roundEnd = adaptive ? std::min(allChunks, ChunksOf(kFirstRoundRaces)) : allChunks;
  Tally total;
  while (true) {
    if (!RunRound(card, settings, chunksRun, roundEnd, stop, total))
      return Summarise(card, total, settings.engine, false);
    chunksRun = roundEnd;
    TrueOdds odds = Summarise(card, total, settings.engine, true);
    if (chunksRun >= allChunks || odds.worstHalfWidth99 <= settings.halfWidth99) return odds;
    // The interval narrows as one over the root of the races: run what the
    // widest one still needs, a little over, and look again.
    const double shortBy = odds.worstHalfWidth99 / settings.halfWidth99;
    const auto needed =
        static_cast<std::uint64_t>(static_cast<double>(total.races) * shortBy * shortBy * 1.02);
    roundEnd = std::clamp(ChunksOf(needed), chunksRun + 1, allChunks);
  }
}

}  // namespace galop
