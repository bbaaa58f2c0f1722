// SPDX-License-Identifier: MIT
#include "SurveyReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BetSlots.h"
#include "GameState.h"

namespace galop::sim {

namespace {

constexpr int kFirstLabel = 2;

// Stored multiplier of a bet with this label: a win label shows one more.
int Pays(bool win, int label) {
  return win ? label - 1 : label;
}

double Share(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Paid back per credit staked; the stake itself is never returned.
double ReturnToPlayer(bool win, int label, const LabelTally& bets) {
  return Share(bets.hits * static_cast<std::uint64_t>(Pays(win, label)), bets.offered);
}

template <class... Args>
std::string Printf(const char* format, Args... args) {
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

struct Totals {
  std::uint64_t staked = 0;
  std::uint64_t paid = 0;
};

template <std::size_t N>
Totals Sum(bool win, const std::array<LabelTally, N>& byLabel) {
  Totals totals;
  for (int label = kFirstLabel; label < static_cast<int>(N); ++label) {
    const LabelTally& bets = byLabel[static_cast<std::size_t>(label)];
    totals.staked += bets.offered;
    totals.paid += bets.hits * static_cast<std::uint64_t>(Pays(win, label));
  }
  return totals;
}

template <std::size_t N>
std::string Table(const char* title, bool win, const std::array<LabelTally, N>& byLabel) {
  std::string text = Printf("%s\n", title);
  text += "  label  pays        bets    hit rate  returns per 10 staked\n";
  for (int label = kFirstLabel; label < static_cast<int>(N); ++label) {
    const LabelTally& bets = byLabel[static_cast<std::size_t>(label)];
    if (bets.offered == 0) continue;
    text += Printf("  %5d  %4d  %10llu  %8.2f %%  %8.2f\n", label, Pays(win, label),
                   static_cast<unsigned long long>(bets.offered),
                   100.0 * Share(bets.hits, bets.offered), 10.0 * ReturnToPlayer(win, label, bets));
  }
  const Totals totals = Sum(win, byLabel);
  text += Printf("  all               %10llu              %8.2f\n\n",
                 static_cast<unsigned long long>(totals.staked),
                 10.0 * Share(totals.paid, totals.staked));
  return text;
}

struct Value {
  bool win = true;
  int label = 0;
  double rtp = 0.0;
};

// Best and worst return among the labels seen often enough to judge.
std::pair<Value, Value> Extremes(const SurveyTally& tally) {
  std::vector<Value> values;
  const auto collect = [&](bool win, const auto& byLabel) {
    for (int label = kFirstLabel; label < static_cast<int>(byLabel.size()); ++label) {
      const LabelTally& bets = byLabel[static_cast<std::size_t>(label)];
      if (bets.offered >= 1000) values.push_back({win, label, ReturnToPlayer(win, label, bets)});
    }
  };
  collect(true, tally.win);
  collect(false, tally.pair);
  if (values.empty()) return {};
  const auto byRtp = [](const Value& a, const Value& b) { return a.rtp < b.rtp; };
  return {*std::max_element(values.begin(), values.end(), byRtp),
          *std::min_element(values.begin(), values.end(), byRtp)};
}

std::string Describe(const Value& value) {
  return Printf("%s bets printed %d, returning %.2f per 10 staked", value.win ? "win" : "pair",
                value.label, 10.0 * value.rtp);
}

// Nearest-rank percentile of sorted values.
std::int64_t Percentile(const std::vector<std::int64_t>& sorted, int percent) {
  const std::size_t n = sorted.size();
  std::size_t rank = (n * static_cast<std::size_t>(percent) + 99) / 100;
  rank = std::clamp<std::size_t>(rank, 1, n);
  return sorted[rank - 1];
}

std::string FavouritePlayer(const SurveyTally& tally) {
  std::string text = Printf(
      "Favourite player: starts with %lld, bets %lld on the printed favourite (lowest win "
      "label,\nlower number on a tie) every race for %llu races\n",
      static_cast<long long>(kStartCredit), static_cast<long long>(kPlayerStake),
      static_cast<unsigned long long>(kPlayerRaces));
  text += Printf("  the favourite wins %.2f %% of races and returns %.2f per 10 staked\n",
                 100.0 * Share(tally.favourite.hits, tally.favourite.offered),
                 10.0 * Share(tally.favouritePaid, tally.favourite.offered));
  std::vector<std::int64_t> credits = tally.playerCredits;
  if (credits.empty()) {
    text += Printf("  (needs at least %llu races for one player)\n",
                   static_cast<unsigned long long>(kPlayerRaces));
    return text;
  }
  std::sort(credits.begin(), credits.end());
  const auto broke = std::count_if(credits.begin(), credits.end(),
                                   [](std::int64_t credit) { return credit < kPlayerStake; });
  text += Printf(
      "  credit after %llu races, over %zu players: 5 %% %lld, median %lld, 95 %% %lld; "
      "broke %.1f %%\n",
      static_cast<unsigned long long>(kPlayerRaces), credits.size(),
      static_cast<long long>(Percentile(credits, 5)),
      static_cast<long long>(Percentile(credits, 50)),
      static_cast<long long>(Percentile(credits, 95)),
      100.0 * Share(static_cast<std::uint64_t>(broke), credits.size()));
  std::vector<std::int64_t> racesBet = tally.playerRacesBet;
  std::sort(racesBet.begin(), racesBet.end());
  text +=
      Printf("  races staked on before the credit ran out: 5 %% %lld, median %lld, 95 %% %lld\n",
             static_cast<long long>(Percentile(racesBet, 5)),
             static_cast<long long>(Percentile(racesBet, 50)),
             static_cast<long long>(Percentile(racesBet, 95)));
  return text;
}

template <std::size_t N>
std::string ExactTable(const char* title, bool win,
                       const std::array<ExactSurvey::Label, N>& byLabel) {
  std::string text = Printf("%s\n", title);
  text += "  label  pays  share of bets  hit rate    returns per 10 staked\n";
  for (int label = kFirstLabel; label < static_cast<int>(N); ++label) {
    const ExactSurvey::Label& bets = byLabel[static_cast<std::size_t>(label)];
    if (bets.share == 0.0) continue;
    text +=
        Printf("  %5d  %4d  %11.2f %%  %8.3f %%  %8.3f\n", label, Pays(win, label),
               100.0 * bets.share, 100.0 * bets.hitRate, 10.0 * Pays(win, label) * bets.hitRate);
  }
  return text + "\n";
}

}  // namespace

std::string FormatReport(const SurveyTally& tally, std::uint64_t seed) {
  std::string text =
      Printf("galop-sim: %llu races, one random card each, seed %llu\n\n",
             static_cast<unsigned long long>(tally.races), static_cast<unsigned long long>(seed));
  text += Table("Win bets (the horse finishes first)", true, tally.win);
  text += Table("Pair bets (the two finish first and second, either order)", false, tally.pair);

  const Totals win = Sum(true, tally.win);
  const Totals pair = Sum(false, tally.pair);
  const Totals all{win.staked + pair.staked, win.paid + pair.paid};
  text += Printf("House edge (share of stakes kept): win %.2f %%, pair %.2f %%, all bets %.2f %%\n",
                 100.0 * (1.0 - Share(win.paid, win.staked)),
                 100.0 * (1.0 - Share(pair.paid, pair.staked)),
                 100.0 * (1.0 - Share(all.paid, all.staked)));
  const auto [best, worst] = Extremes(tally);
  if (best.label != 0) {
    text += "Best value: " + Describe(best) + "\n";
    text += "Worst value: " + Describe(worst) + "\n";
  }
  text += "\n" + FavouritePlayer(tally);
  return text;
}

std::string FormatExactSurvey(const ExactSurvey& survey) {
  std::string text = Printf(
      "galop-sim --survey: every card the draw can deal, %d sets of ratings, each weighed by\n"
      "how often it is dealt; every chance computed, not sampled\n\n",
      survey.combinations);
  text += ExactTable("Win bets (the horse finishes first)", true, survey.win);
  text +=
      ExactTable("Pair bets (the two finish first and second, either order)", false, survey.pair);
  const double all = (kHorses * survey.winReturn + kPairCount * survey.pairReturn) / kOddsLabels;
  text += Printf(
      "House edge (share of stakes kept, the same stake on every bet): win %.3f %%, pair %.3f "
      "%%, all bets %.3f %%\n",
      100.0 * (1.0 - survey.winReturn), 100.0 * (1.0 - survey.pairReturn), 100.0 * (1.0 - all));
  text += Printf("Cards with a bet that returns more than it costs: %.2f %%\n",
                 100.0 * survey.cardsWithValue);
  text += Printf(
      "The best bet of the average card returns %.3f per 10 staked; it is a win bet on %.1f %% "
      "of cards\n",
      10.0 * survey.bestReturn, 100.0 * survey.bestIsWin);
  return text;
}

std::string FormatCsv(const SurveyTally& tally) {
  std::string csv = "bet,label,pays,bets,hits,hit_rate,return_per_10_staked\n";
  const auto rows = [&](bool win, const auto& byLabel) {
    for (int label = kFirstLabel; label < static_cast<int>(byLabel.size()); ++label) {
      const LabelTally& bets = byLabel[static_cast<std::size_t>(label)];
      if (bets.offered == 0) continue;
      csv += Printf("%s,%d,%d,%llu,%llu,%.6f,%.4f\n", win ? "win" : "pair", label, Pays(win, label),
                    static_cast<unsigned long long>(bets.offered),
                    static_cast<unsigned long long>(bets.hits), Share(bets.hits, bets.offered),
                    10.0 * ReturnToPlayer(win, label, bets));
    }
  };
  rows(true, tally.win);
  rows(false, tally.pair);
  return csv;
}

}  // namespace galop::sim
