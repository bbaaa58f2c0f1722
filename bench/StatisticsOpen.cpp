// SPDX-License-Identifier: MIT
#include "StatisticsOpen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <random>
#include <stdexcept>

#include "BetSlots.h"
#include "HistoryStore.h"
#include "StatisticsWindow.h"
#include "Stats.h"

namespace galop::bench {

namespace {

// A history of plausible races: a few stakes each, in games of 50 races.
void Generate(HistoryStore& store, int races) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> slot(0, 27), stakes(0, 4), tens(1, 10), horse(1, kHorses);
  std::uniform_real_distribution<double> share(0.0, 0.3);
  std::int64_t credit = kStartCredit;
  for (int i = 0; i < races; ++i) {
    RaceRecord r;
    r.playedAtMs = 1700000000000 + i * 60000ll;
    r.gameId = "game-" + std::to_string(i / 50);
    r.raceNumber = i % 50 + 1;
    if (r.raceNumber == 1) credit = kStartCredit;
    r.seed = rng();
    for (int h = 0; h < kHorses; ++h) {
      r.ratings[static_cast<std::size_t>(h)] = 2 + h;
      r.places[static_cast<std::size_t>(h)] = h;
    }
    r.odds.fill(6);
    r.creditBefore = credit;
    for (int n = stakes(rng); n > 0; --n) {
      StakeRecord s;
      const int odds = slot(rng);
      s.betSlot = BetSlotOfOddsSlot(odds);
      if (std::any_of(r.stakes.begin(), r.stakes.end(),
                      [&](auto& t) { return t.betSlot == s.betSlot; }))
        continue;
      s.stake = 10 * tens(rng);
      s.trueOddsReady = true;
      s.hitRate = share(rng);
      s.returnPer10 = 60.0 * s.hitRate;
      s.paid = horse(rng) == 1 ? s.stake * 6 : 0;
      r.payout += s.paid;
      r.stakes.push_back(s);
    }
    r.creditAfter = credit - r.Staked() + r.payout;
    credit = std::max<std::int64_t>(r.creditAfter, kStartCredit);
    if (!store.Record(r)) throw std::runtime_error("statistics: could not write the history");
  }
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

StatisticsOpen MeasureStatisticsOpen(int races, int runs) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.sqlite"));
  {
    HistoryStore store(path);
    Generate(store, races);
  }
  HistoryStore store(path);
  std::vector<double> times;
  std::vector<double> cpu;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = CpuMs();
    StatisticsWindow window(store);
    window.SetGame("game-0");
    window.Refresh();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
      throw std::runtime_error("statistics: the window never showed");
    QApplication::processEvents();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    cpu.push_back(CpuMs() - cpuStart);
    if (window.RaceCount() != races) throw std::runtime_error("statistics: races missing");
  }
  return {Median(times), Median(cpu)};
}

}  // namespace galop::bench
