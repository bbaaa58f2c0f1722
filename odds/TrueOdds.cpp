#include "TrueOdds.h"

#include <algorithm>
#include <atomic>

#include "BetSlots.h"
#include "ChunkedWork.h"

namespace galop {

namespace {

// Races are dealt out in numbered chunks, each on its own stream of the
// generator, so the sums do not depend on which thread ran which chunk.
constexpr std::uint64_t kChunkRaces = 4096;
constexpr std::uint64_t kStopCheckRaces = 256;  // a cancel is seen within a few ms

struct Tally {
  std::uint64_t races = 0;
  PerHorse<std::uint64_t> firsts{};  // by horse
  std::array<std::uint64_t, kPairCount> pairs{};

  void Add(const Tally& other) {
    races += other.races;
    for (std::size_t h = 0; h < firsts.size(); ++h) firsts[h] += other.firsts[h];
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] += other.pairs[k];
  }
};

// Runs one chunk; returns false when stopped part way.
bool RunChunk(const CardRatings& ratings, std::uint64_t seed, std::uint64_t chunk,
              std::uint64_t races, const std::stop_token& stop, Tally& tally) {
  FastRandom rnd(seed, chunk);
  for (std::uint64_t n = 0; n < races; ++n) {
    if (n % kStopCheckRaces == 0 && stop.stop_requested()) return false;
    const RaceOutcome race = EvaluateRace(ratings, rnd);
    ++tally.firsts[static_cast<std::size_t>(race.FirstHorse)];
    ++tally.pairs[static_cast<std::size_t>(PairOf(race.FirstHorse, race.SecondHorse))];
    ++tally.races;
  }
  return true;
}

TrueOdds Summarise(const RaceCardOdds& card, const Tally& tally, bool complete) {
  TrueOdds result;
  result.races = tally.races;
  result.complete = complete;
  result.odds = card.Odds;
  if (tally.races == 0) return result;
  const auto share = [&](std::uint64_t hits) {
    return static_cast<double>(hits) / static_cast<double>(tally.races);
  };
  for (int h = 1; h <= kHorses; ++h)
    result.hitRate[static_cast<std::size_t>(WinOddsSlot(h))] =
        share(tally.firsts[static_cast<std::size_t>(h)]);
  for (int k = 0; k < kPairCount; ++k)
    result.hitRate[static_cast<std::size_t>(PairOddsSlot(k))] =
        share(tally.pairs[static_cast<std::size_t>(k)]);
  for (int j = 0; j < kOddsLabels; ++j) {
    const auto slot = static_cast<std::size_t>(j);
    result.returnPer10[slot] = 10.0 * static_cast<double>(card.Odds[slot]) * result.hitRate[slot];
  }
  return result;
}

}  // namespace

RaceCardOdds CardOf(const GameState& state) {
  return RaceCardOdds{state.HorseRating, state.Odds};
}

TrueOdds SimulateTrueOdds(const RaceCardOdds& card, const TrueOddsSettings& settings,
                          std::stop_token stop) {
  const std::uint64_t chunks = (settings.races + kChunkRaces - 1) / kChunkRaces;
  std::atomic<bool> stopped{false};
  Tally total;
  RunChunks<Tally>(
      chunks, settings.threads,
      [&](std::uint64_t c, Tally& mine) {
        const std::uint64_t races = std::min(kChunkRaces, settings.races - c * kChunkRaces);
        if (RunChunk(card.HorseRating, settings.seed, c, races, stop, mine)) return true;
        stopped = true;
        return false;
      },
      [&](const Tally& part) { total.Add(part); });
  return Summarise(card, total, !stopped && !stop.stop_requested());
}

TrueOddsJob::TrueOddsJob(const RaceCardOdds& card, const TrueOddsSettings& settings,
                         Finished finished)
    : finished_(std::move(finished)),
      runner_([this, card, settings](std::stop_token stop) { Run(stop, card, settings); }) {}

TrueOddsJob::~TrueOddsJob() {
  Cancel();
}

void TrueOddsJob::Cancel() {
  {
    const std::lock_guard lock(reporting_);
    cancelled_ = true;
  }
  runner_.request_stop();
  if (runner_.joinable() && runner_.get_id() != std::this_thread::get_id()) runner_.join();
}

void TrueOddsJob::Run(std::stop_token stop, RaceCardOdds card, TrueOddsSettings settings) {
  const TrueOdds result = SimulateTrueOdds(card, settings, stop);
  if (!result.complete) return;
  const std::lock_guard lock(reporting_);
  if (!cancelled_ && finished_) finished_(result);
}

}  // namespace galop
