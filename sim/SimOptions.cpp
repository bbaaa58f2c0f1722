// SPDX-License-Identifier: MIT
#include "SimOptions.h"

#include <charconv>

namespace galop::sim {

namespace {

// A trillion races would take days; more is surely a typing slip.
constexpr std::uint64_t kMostRaces = 1'000'000'000'000ULL;

// Digits only: no sign, no spaces, no fraction, no overflow.
std::optional<std::uint64_t> WholeNumber(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::string SimUsage() {
  return "usage: galop-sim [--races N] [--seed S] [--csv FILE]\n"
         "       galop-sim --replay SEED\n"
         "       galop-sim --card SEED [--races N] [--seed S]\n"
         "       galop-sim --survey\n"
         "  --races N   races to run, one random card each (default 1000000)\n"
         "  --seed S    seed of the random numbers; the same seed gives the same report\n"
         "  --csv FILE  also write the table of bets by printed odds to FILE\n"
         "  --replay SEED  run the race of the card with this seed (the game's\n"
         "                 history keeps it) and print its card, places and what\n"
         "                 each bet paid per 10 staked\n"
         "  --card SEED    the true odds of the card with this seed: each bet's\n"
         "                 hit rate, label, pays and return per 10, computed\n"
         "                 exactly; --races N runs N races of it instead and\n"
         "                 counts, --seed S drawing them from another stream\n"
         "  --survey       the exact return of every bet over every card the\n"
         "                 draw can deal: the house edge, how often a card holds\n"
         "                 a bet worth more than it costs, the best bet of the\n"
         "                 average card\n"
         "  -h, --help  print this usage and exit\n";
}

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  const auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "--help" || name == "-h") {
      parsed.options.help = true;
      continue;
    }
    if (name == "--survey") {
      if (value) return fail("--survey takes no value");
      parsed.options.survey = true;
      continue;
    }
    if (name != "--races" && name != "--seed" && name != "--csv" && name != "--replay" &&
        name != "--card")
      return fail("unknown option '" + args[i] + "'");
    if (!value) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      value = args[++i];
    }

    if (name == "--races") {
      const auto races = WholeNumber(*value);
      if (!races || *races < 1 || *races > kMostRaces)
        return fail("--races takes a whole number from 1 to " + std::to_string(kMostRaces) +
                    ", not '" + *value + "'");
      parsed.options.races = *races;
      parsed.options.racesGiven = true;
    } else if (name == "--seed") {
      const auto seed = WholeNumber(*value);
      if (!seed)
        return fail("--seed takes a whole number from 0 to 18446744073709551615, not '" + *value +
                    "'");
      parsed.options.seed = *seed;
    } else if (name == "--replay" || name == "--card") {
      const auto seed = WholeNumber(*value);
      if (!seed || *seed > 0xFFFFFFFFull)
        return fail(name + " takes a card seed from 0 to 4294967295, not '" + *value + "'");
      (name == "--card" ? parsed.options.card : parsed.options.replay) =
          static_cast<std::uint32_t>(*seed);
    } else {
      if (value->empty()) return fail("--csv needs a file name");
      parsed.options.csvPath = *value;
    }
  }
  // A replay prints one race; the CSV table is the survey's.
  if (parsed.options.replay && parsed.options.csvPath)
    return fail("--replay prints one race and writes no CSV file; leave out --csv");
  // The survey computes every card exactly: no races, no seed, no CSV.
  if (parsed.options.survey) {
    if (parsed.options.replay || parsed.options.card)
      return fail("--survey covers every card; leave out --replay and --card");
    if (parsed.options.racesGiven || parsed.options.seed || parsed.options.csvPath)
      return fail(
          "--survey runs no races and writes no CSV file; leave out --races, --seed and --csv");
  }
  return parsed;
}

}  // namespace galop::sim
