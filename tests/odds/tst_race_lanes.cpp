// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "BetSlots.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RaceLanes.h"
#include "RandomSource.h"
#include "TrueOdds.h"

using galop::CardRatings;
using galop::LaneIsa;
using galop::LaneStreams;
using galop::RaceBlock;
using galop::RaceOutcome;

namespace {

constexpr float kDrawUnit = 1.0f / 16777216.0f;

// One lane's draws, turned for one race of the group, handed to
// the game's race in the order the race takes them: the boost's count, its
// passes (those beyond the last go unused), then tick by tick horse 1..7,
// then the standing ticks' numbers.
class LaneDraws final : public galop::RandomSource {
 public:
  LaneDraws(std::vector<std::uint32_t> draws, int turn) : draws_(std::move(draws)), turn_(turn) {}

  float Rnd() override {
    const int n = taken_++;
    std::uint32_t m = 0;  // a standing tick's number moves no horse
    if (n == 0) {
      m = Turned(draws_[galop::kBoostCountDraw]);
      passes_ = galop::IntOfDraw(static_cast<float>(m) * kDrawUnit, 5) + 8 + 1;
      return static_cast<float>(m) * kDrawUnit;
    }
    if (n <= passes_) {
      m = Turned(draws_[static_cast<std::size_t>(n)]);
    } else if (const int step = n - 1 - passes_; step < galop::kLastMovingTick * galop::kHorses) {
      const int tick = step / galop::kHorses + 1;
      const int horse = step % galop::kHorses + 1;
      m = Turned(draws_[static_cast<std::size_t>(galop::StepDraw(horse, tick))]);
    }
    return static_cast<float>(m) * kDrawUnit;
  }
  void Reseed() override {}

 private:
  std::uint32_t Turned(std::uint32_t m) const { return galop::TurnedDraw(m, turn_); }

  std::vector<std::uint32_t> draws_;
  int turn_;
  int taken_ = 0;
  int passes_ = 0;
};

// A card as the game draws it, or one far faster, whose horses reach past
// the finish line's first window and finish close at high speed.
CardRatings Card(galop::RandomSource& rnd, bool fast) {
  CardRatings ratings{};
  for (int h = 1; h <= galop::kHorses; ++h)
    ratings[h] = static_cast<float>(galop::RatingFromDraw(rnd.Rnd()) + (fast ? 10 : 0));
  return ratings;
}

int CardCount() {
#ifdef NDEBUG
  return 2000;
#else
  return 300;  // sanitizer builds run the scalar races many times slower
#endif
}

galop::RaceCardOdds CardOdds(std::uint32_t seed) {
  galop::StdRandomSource rnd(seed);
  galop::RaceCardOdds card;
  card.HorseRating = Card(rnd, false);
  for (int h = 1; h <= galop::kHorses; ++h)
    card.Odds[static_cast<std::size_t>(h - 1)] =
        static_cast<float>(galop::WinOdds(static_cast<int>(card.HorseRating[h])));
  return card;
}

}  // namespace

class RaceLanesTest : public QObject {
  Q_OBJECT
 private slots:
  // Every race of every lane, on every instruction set this CPU has, ends
  // as the game's own race ends on the same numbers: the same float steps,
  // the same boost and the same finish line.
  void everyLaneRunsTheGamesRace_data() {
    QTest::addColumn<bool>("fast");
    QTest::newRow("drawn cards") << false;
    QTest::newRow("fast cards") << true;
  }
  void everyLaneRunsTheGamesRace() {
    QFETCH(bool, fast);
    galop::StdRandomSource cards(fast ? 71u : 17u);
    for (int c = 0; c < CardCount(); ++c) {
      const CardRatings ratings = Card(cards, fast);
      for (const LaneIsa isa : galop::LaneIsasOfThisCpu()) {
        LaneStreams streams = galop::SeedLanes(static_cast<std::uint64_t>(c), 5);
        LaneStreams scalar = streams;
        RaceBlock block;
        galop::BlockRunner(isa)(ratings, streams, block);
        for (int lane = 0; lane < galop::kLanes; ++lane) {
          std::vector<std::uint32_t> draws(galop::kBlockDraws);
          for (std::uint32_t& draw : draws) draw = galop::NextLaneDraw(scalar, lane);
          for (int turn = 0; turn < galop::kGroupRaces; ++turn) {
            LaneDraws rnd(draws, turn);
            const RaceOutcome race = galop::EvaluateRace(ratings, rnd);
            const auto i = static_cast<std::size_t>(galop::kGroupRaces * lane + turn);
            if (race.FirstHorse != block.first[i] || race.SecondHorse != block.second[i])
              QFAIL(
                  qPrintable(QStringLiteral("card %1 lane %2 turn %3 on %4: %5-%6, the game %7-%8")
                                 .arg(c)
                                 .arg(lane)
                                 .arg(turn)
                                 .arg(galop::LaneIsaName(isa))
                                 .arg(block.first[i])
                                 .arg(block.second[i])
                                 .arg(race.FirstHorse)
                                 .arg(race.SecondHorse)));
          }
        }
        QCOMPARE(streams.s0, scalar.s0);  // a block takes exactly its draws
        QCOMPARE(streams.s3, scalar.s3);
      }
    }
  }

  // The figures must not depend on the CPU: the AVX2 and AVX-512 paths give
  // the baseline's races bit for bit over many blocks, streams included.
  void everyInstructionSetGivesTheSameRaces() {
    const std::vector<LaneIsa> isas = galop::LaneIsasOfThisCpu();
    if (isas.size() < 2) QSKIP("this CPU has only the baseline instruction set");
    const CardRatings ratings = CardOdds(3).HorseRating;
    std::vector<LaneStreams> streams(isas.size(), galop::SeedLanes(9, 1));
    for (int n = 0; n < 20000; ++n) {
      std::vector<RaceBlock> blocks(isas.size());
      for (std::size_t i = 0; i < isas.size(); ++i)
        galop::BlockRunner(isas[i])(ratings, streams[i], blocks[i]);
      for (std::size_t i = 1; i < isas.size(); ++i) {
        if (blocks[i].first != blocks[0].first || blocks[i].second != blocks[0].second)
          QFAIL(qPrintable(
              QStringLiteral("block %1 differs on %2").arg(n).arg(galop::LaneIsaName(isas[i]))));
      }
    }
    for (std::size_t i = 1; i < isas.size(); ++i) QCOMPARE(streams[i].s2, streams[0].s2);
  }

  // Two blocks run side by side in the wide registers are the two blocks
  // each runs alone, bit for bit, streams included, over many blocks and on
  // streams that drift apart: the figures do not depend on how the chunks
  // were paired.
  void twoBlocksAtOnceAreEachBlockAlone() {
    const galop::RunBlockPairFn runPair = galop::BlockPairRunner(galop::FastestLaneIsa());
    if (runPair == nullptr) QSKIP("this CPU runs one block at a time");
    const galop::RunBlockFn runAlone = galop::BlockRunner(LaneIsa::kBaseline);
    galop::StdRandomSource cards(29u);
    for (int c = 0; c < 50; ++c) {
      const CardRatings ratings = Card(cards, c % 2 == 1);
      LaneStreams a = galop::SeedLanes(static_cast<std::uint64_t>(c), 2);
      LaneStreams b = galop::SeedLanes(static_cast<std::uint64_t>(c), 3);
      LaneStreams aloneA = a;
      LaneStreams aloneB = b;
      for (int n = 0; n < 200; ++n) {
        RaceBlock blockA, blockB, expectedA, expectedB;
        runPair(ratings, a, blockA, b, blockB);
        runAlone(ratings, aloneA, expectedA);
        runAlone(ratings, aloneB, expectedB);
        if (blockA.first != expectedA.first || blockA.second != expectedA.second ||
            blockB.first != expectedB.first || blockB.second != expectedB.second)
          QFAIL(qPrintable(QStringLiteral("card %1 block %2 differs when paired").arg(c).arg(n)));
      }
      QCOMPARE(a.s1, aloneA.s1);
      QCOMPARE(b.s3, aloneB.s3);
    }
  }

  // Held against the game's own race on its own source, card after card:
  // every bet's hit rate agrees within the two runs' errors, and over all
  // the bets the differences are no larger than chance makes them.
  void agreesWithTheGamesRaceOnManyCards() {
#ifdef NDEBUG
    constexpr int kCards = 40;
    constexpr int kScalarRaces = 40000;
#else
    constexpr int kCards = 12;
    constexpr int kScalarRaces = 10000;
#endif
    double sumZ2 = 0.0;
    int bets = 0;
    for (int c = 0; c < kCards; ++c) {
      const galop::RaceCardOdds card = CardOdds(1000u + static_cast<std::uint32_t>(c));
      const galop::TrueOdds fast =
          galop::SimulateTrueOdds(card, {4 * kScalarRaces, static_cast<std::uint64_t>(c), 0, 0.0});
      std::array<int, galop::kOddsSlots> hits{};
      galop::StdRandomSource rnd(500u + static_cast<std::uint32_t>(c));
      for (int n = 0; n < kScalarRaces; ++n) {
        const RaceOutcome race = galop::EvaluateRace(card.HorseRating, rnd);
        ++hits[static_cast<std::size_t>(galop::WinOddsSlot(race.FirstHorse))];
        ++hits[static_cast<std::size_t>(
            galop::PairOddsSlot(galop::PairOf(race.FirstHorse, race.SecondHorse)))];
      }
      for (std::size_t slot = 0; slot < galop::kOddsLabels; ++slot) {
        const double p = hits[slot] / double{kScalarRaces};
        const double fastSe = fast.halfWidth99[slot] / 2.5758;
        const double pooled = std::max((p + fast.hitRate[slot]) / 2, 1.0 / kScalarRaces);
        const double se = std::sqrt(pooled * (1 - pooled) / kScalarRaces + fastSe * fastSe);
        const double z = (fast.hitRate[slot] - p) / se;
        QVERIFY2(std::abs(z) < 5.0, qPrintable(QStringLiteral("card %1 slot %2: %3 against %4")
                                                   .arg(c)
                                                   .arg(slot)
                                                   .arg(fast.hitRate[slot])
                                                   .arg(p)));
        sumZ2 += z * z;
        ++bets;
      }
    }
    // The mean square of the standardised differences is about 1 when both
    // hit the same rates; a small bias shared by many bets lifts it.
    QVERIFY2(sumZ2 / bets < 1.35, qPrintable(QString::number(sumZ2 / bets)));
  }

  // The stated interval is the real one: over many independent streams the
  // hit rates scatter as their half-widths say.
  void halfWidthsMatchTheScatterOfTheRates() {
    constexpr int kStreams = 60;
    constexpr std::uint64_t kRaces = 20000;
    const galop::RaceCardOdds card = CardOdds(77);
    std::array<double, galop::kOddsSlots> sum{};
    std::array<double, galop::kOddsSlots> sumSquares{};
    std::array<double, galop::kOddsSlots> stated{};
    for (int s = 0; s < kStreams; ++s) {
      const galop::TrueOdds odds =
          galop::SimulateTrueOdds(card, {kRaces, 100u + static_cast<std::uint64_t>(s), 0, 0.0});
      for (std::size_t slot = 0; slot < galop::kOddsLabels; ++slot) {
        sum[slot] += odds.hitRate[slot];
        sumSquares[slot] += odds.hitRate[slot] * odds.hitRate[slot];
        stated[slot] += odds.halfWidth99[slot] / kStreams;
      }
    }
    // Bets hit often enough for a spread worth comparing: the wide ones.
    double scatter = 0.0;
    double claimed = 0.0;
    for (std::size_t slot = 0; slot < galop::kOddsLabels; ++slot) {
      const double mean = sum[slot] / kStreams;
      if (mean < 0.02) continue;
      scatter += (sumSquares[slot] - kStreams * mean * mean) / (kStreams - 1);
      claimed += std::pow(stated[slot] / 2.5758, 2);
    }
    QVERIFY(claimed > 0.0);
    const double ratio = std::sqrt(scatter / claimed);
    // Counting the races of a group as independent would claim a spread
    // about 1.15 times too wide, and this ratio would fall near 0.87.
    QVERIFY2(ratio > 0.91 && ratio < 1.14, qPrintable(QString::number(ratio)));
  }
};

QTEST_APPLESS_MAIN(RaceLanesTest)
#include "tst_race_lanes.moc"
