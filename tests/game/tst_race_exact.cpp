// SPDX-License-Identifier: MIT
#include <QtTest>

#include <bit>
#include <cstdint>

#include "ExactRace.h"

using galop::test::ExactRaceResults;

namespace {

// What the rules give for these draws, as the default x86-64 build computes
// them: each step rounded on its own (that build has no fused multiply-add
// to use). Every build of the game must give exactly these.
constexpr std::uint32_t kOneStep = 0x4427DDC8;  // 671.46533203125
constexpr std::array<std::array<std::uint32_t, 7>, galop::test::kExactRaces> kFinalX = {{
    {0x45987957, 0x461F889E, 0x4619EF91, 0x45FFF120, 0x452FEA83, 0x455E14C0, 0x45884B6F},
    {0x459C25BE, 0x459CBDF6, 0x45A024E2, 0x4604B40B, 0x45D2D1D2, 0x45D2089F, 0x458CD962},
    {0x46097C72, 0x4575D1D8, 0x45B9AF46, 0x460376F1, 0x4558B9D3, 0x450ABD80, 0x45C68F0F},
}};
constexpr std::array<std::array<int, 7>, galop::test::kExactRaces> kPlace = {{
    {3, 0, 1, 2, 6, 5, 4},
    {3, 4, 5, 0, 2, 1, 6},
    {0, 4, 3, 1, 5, 6, 2},
}};
// Horses 3 to 7 at the start, then horse 2 at line key 917, horse 1 at
// 918. Fused, horse 1 would share 917 and be placed before horse 2.
constexpr std::array<int, 7> kCloseFinishPlace = {6, 5, 0, 1, 2, 3, 4};
constexpr std::uint64_t kEvaluatorOnGameSource = 0x17EE45EE055DDB85;
constexpr std::uint64_t kEvaluatorOnFastSource = 0x46789E07E42C5225;
// The true odds from the vector lanes, whichever instruction set this CPU gives them.
constexpr std::uint64_t kTrueOdds = 0x73F9980FC6DBF18E;
// The exact odds of the same card: the same bits on every build and CPU,
// on any thread count.
constexpr std::uint64_t kExactOdds = 0x25B401FCD1C5A310;

QString Hex(std::uint64_t bits) {
  return QStringLiteral("0x%1")
      .arg(bits, 0, 16)
      .toUpper()
      .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

QString Position(std::uint32_t bits) {
  return QStringLiteral("%1 (%2)").arg(Hex(bits)).arg(
      static_cast<double>(std::bit_cast<float>(bits)), 0, 'g', 17);
}

// This build's rules may only run where the CPU has what they were built for.
const char* WhyThisCpuCannotRun() {
#if defined(GALOP_FMA_BUILD)
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx") || !__builtin_cpu_supports("fma"))
    return "this CPU has no fused multiply-add (FMA3): the rules built for one cannot run here";
#endif
  return nullptr;
}

}  // namespace

// The race is the same race on every build: positions are defined in float
// steps each rounded on its own, and a build that fuses a multiply and an
// add (built for an FMA CPU, or the default on some targets) must still
// give the same positions, places and true odds for the same draws.
class RaceExactTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (const char* why = WhyThisCpuCannotRun()) QSKIP(why);
    results_ = galop::test::RunExactRaces();
  }

  void oneStepRoundsTwice() {
    // Rounded once, fused, it would be 671.4653930664062.
    QCOMPARE(Position(results_.oneStep), Position(kOneStep));
    QCOMPARE(std::bit_cast<float>(results_.oneStep), 671.46533203125f);
  }

  void racesEndWithTheSamePositionsAndPlaces() {
    for (int race = 0; race < galop::test::kExactRaces; ++race) {
      const auto r = static_cast<std::size_t>(race);
      for (std::size_t horse = 0; horse < 7; ++horse) {
        const QByteArray where =
            QStringLiteral("race %1, horse %2").arg(race + 1).arg(horse + 1).toUtf8();
        QVERIFY2(results_.finalX[r][horse] == kFinalX[r][horse],
                 qPrintable(where + ": X " + Position(results_.finalX[r][horse]) + ", expected " +
                            Position(kFinalX[r][horse])));
        QVERIFY2(results_.place[r][horse] == kPlace[r][horse],
                 qPrintable(where + QStringLiteral(": place %1, expected %2")
                                        .arg(results_.place[r][horse])
                                        .arg(kPlace[r][horse])));
      }
    }
  }

  void aCloseFinishIsPlacedAsTheRulesRoundIt() {
    QCOMPARE(results_.closeFinishEvaluated, kCloseFinishPlace);
    QCOMPARE(results_.closeFinishRun, kCloseFinishPlace);
  }

  void manyRacesAndTheTrueOddsAgree() {
    QCOMPARE(Hex(results_.evaluatorOnGameSource), Hex(kEvaluatorOnGameSource));
    QCOMPARE(Hex(results_.evaluatorOnFastSource), Hex(kEvaluatorOnFastSource));
    QCOMPARE(Hex(results_.trueOdds), Hex(kTrueOdds));
    QCOMPARE(Hex(results_.exactOdds), Hex(kExactOdds));
    QCOMPARE(Hex(results_.exactOddsOnThreeThreads), Hex(kExactOdds));
  }

 private:
  ExactRaceResults results_;
};

QTEST_APPLESS_MAIN(RaceExactTest)
#include "tst_race_exact.moc"
