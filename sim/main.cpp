// SPDX-License-Identifier: MIT
// galop-sim: runs many random race cards through the real race and reports
// what the printed odds are worth.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CardOddsReport.h"
#include "CardSurvey.h"
#include "CsvFile.h"
#include "ExactSurvey.h"
#include "ProgressBar.h"
#include "RandomSource.h"
#include "ReplayReport.h"
#include "SimOptions.h"
#include "SurveyReport.h"

namespace {

int Fail(const std::string& message, int code) {
  std::cerr << "galop-sim: " << message << "\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace galop::sim;
  const ParsedOptions parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "galop-sim: " << parsed.error << "\n" << SimUsage();
    return 2;
  }
  const SimOptions& options = parsed.options;
  if (options.help) {
    std::cout << SimUsage();
    return 0;
  }
  if (options.replay) {
    std::cout << ReplayReport(*options.replay);
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  if (options.card) {
    std::optional<galop::TrueOddsSettings> sampled;
    if (options.racesGiven) {
      sampled.emplace();
      sampled->races = options.races;
      sampled->halfWidth99 = 0.0;  // every race asked for
      if (options.seed) sampled->seed = *options.seed;
    }
    std::cout << CardOddsReport(*options.card, sampled);
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  if (options.survey) {
    std::atomic<int> done{0};
    ExactSurvey survey;
    {
      std::jthread run([&] { survey = RunExactSurvey(0, done); });
      ProgressBar bar(static_cast<std::uint64_t>(RatingCombinations()));
      while (done.load() < RatingCombinations()) {
        bar.Show(static_cast<std::uint64_t>(done.load()));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    std::cout << FormatExactSurvey(survey);
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  if (options.csvPath) {
    if (const std::string why = CheckWritable(*options.csvPath); !why.empty()) return Fail(why, 1);
  }

  const std::uint64_t seed = options.seed.value_or(galop::ClockSeed());
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> runsDone{0};
  SurveyTally tally;
  {
    std::jthread survey([&] { tally = RunCardSurvey(options.races, seed, threads, runsDone); });
    ProgressBar bar(RunsOf(options.races));
    while (runsDone.load() < RunsOf(options.races)) {
      bar.Show(runsDone.load());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  if (options.csvPath) {
    if (const std::string why = WriteWhole(*options.csvPath, FormatCsv(tally)); !why.empty())
      return Fail(why, 1);
  }
  std::cout << FormatReport(tally, seed);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
