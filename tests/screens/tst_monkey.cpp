// SPDX-License-Identifier: MIT
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <random>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "GameInvariants.h"
#include "IntervalsPassed.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "RandomSource.h"

using galop::Game;
using galop::GameState;
using galop::test::FakeSoundService;
using galop::test::IntervalsPassed;
using namespace std::chrono_literals;

namespace {

// One game from program start to its end by quit or close.
struct Session {
  explicit Session(std::uint32_t seed) : rnd(seed) {
    sound.lengths[QStringLiteral("trumpet.wav")] = 25ms;  // a fanfare short enough to wait out
    game = std::make_unique<Game>(rnd, sound);
    QObject::connect(game.get(), &Game::ended, [this] { ended = true; });
    game->Start();
  }

  galop::StdRandomSource rnd;
  FakeSoundService sound;
  std::unique_ptr<Game> game;
  bool ended = false;
};

// What the player was paid for the race just settled, from the stakes and
// the stored odds.
std::int64_t ExpectedPayout(const GameState& s) {
  const auto times = [](int stake, float odds) {
    return static_cast<std::int64_t>(static_cast<float>(stake) * odds);
  };
  std::int64_t paid =
      times(s.Bet[galop::WinBetSlot(s.FirstHorse)], s.Odds[galop::WinOddsSlot(s.FirstHorse)]);
  const int a = std::min(s.FirstHorse, s.SecondHorse);
  const int b = std::max(s.FirstHorse, s.SecondHorse);
  for (int k = 0; k < galop::kPairCount; ++k)
    if (galop::kPairs[static_cast<std::size_t>(k)].a == a &&
        galop::kPairs[static_cast<std::size_t>(k)].b == b)
      paid += times(s.Bet[static_cast<std::size_t>(galop::PairBetSlot(k))],
                    s.Odds[static_cast<std::size_t>(galop::PairOddsSlot(k))]);
  return paid;
}

// The state before an action, to judge what the action changed.
struct Before {
  GameState state;
  bool startEnabled;
  bool raceRunning;
};

}  // namespace

// Thousands of random clicks, keys, minimisings, repaints and close requests
// at random moments of the game's loop, with the race and return timers given
// at random moments too. Whatever the order, the game never shows both
// screens, never runs two races, and keeps its rules and the player's money.
class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { galop::InstallPanelFontSubstitutes(); }

  void randomPlayKeepsTheGameWhole_data() {
    QTest::addColumn<std::uint32_t>("seed");
    for (std::uint32_t seed : {1u, 2u, 3u})
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
  }

  void randomPlayKeepsTheGameWhole() {
    QFETCH(std::uint32_t, seed);
    constexpr int kActions = 2500;
    std::mt19937 monkey(seed);
    const auto chance = [&monkey](int n) { return static_cast<int>(monkey() % unsigned(n)); };

    auto session = std::make_unique<Session>(seed);
    int games = 1;
    int racesSettled = 0;
    for (int step = 0; step < kActions; ++step) {
      Game& game = *session->game;
      galop::BettingPanel& panel = game.Panel();
      galop::RaceScreen* race = game.Race();
      const Before before{
          game.State(), panel.StartButton()->isEnabled(),
          race != nullptr && (race->RaceTickInterval() > 0 || race->FanfareHolding())};
      QWidget* shown = panel.isVisible()                      ? static_cast<QWidget*>(&panel)
                       : race != nullptr && race->isVisible() ? race
                                                              : nullptr;
      QString action;

      switch (chance(12)) {
        case 0:
        case 1: {  // a bet button, or a click anywhere on the shown window
          if (shown == nullptr) break;
          QWidget* target = shown;
          if (shown == &panel && chance(3) > 0) {
            const int slot = chance(29);
            target = slot == galop::kUnusedBetSlot ? panel.ResetButton() : panel.BetButton(slot);
          } else {
            const QPoint at(chance(shown->width()), chance(shown->height()));
            if (QWidget* child = shown->childAt(at)) target = child;
          }
          action = QStringLiteral("click on %1").arg(target->metaObject()->className());
          if (chance(4) == 0)
            QTest::mouseDClick(target, Qt::LeftButton);
          else
            QTest::mouseClick(target, Qt::LeftButton);
          break;
        }
        case 2:  // the start button, sometimes twice in a row
          if (!panel.isVisible()) break;
          action = QStringLiteral("start");
          QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
          if (chance(2) == 0) QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
          break;
        case 3: {  // a key on the focused control or the window
          if (shown == nullptr) break;
          static const Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Return,  Qt::Key_Enter,
                                          Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape,
                                          Qt::Key_F4,    Qt::Key_A,       Qt::Key_Up};
          const Qt::Key key = kKeys[chance(std::size(kKeys))];
          QWidget* target =
              shown->focusWidget() != nullptr && chance(2) == 0 ? shown->focusWidget() : shown;
          action = QStringLiteral("key %1").arg(key);
          QTest::keyClick(target, key, chance(5) == 0 ? Qt::AltModifier : Qt::NoModifier);
          break;
        }
        case 4:  // the window minimised and restored by the desktop
          if (shown == nullptr) break;
          action = QStringLiteral("minimise");
          shown->showMinimized();
          QCoreApplication::processEvents();
          if (chance(3) > 0) {
            action += QStringLiteral(" and restore");
            shown->showNormal();
          }
          break;
        case 5: {  // a repaint of the window or one of its parts
          if (shown == nullptr) break;
          action = QStringLiteral("repaint");
          const QList<QWidget*> parts = shown->findChildren<QWidget*>();
          QWidget* target =
              parts.isEmpty() || chance(2) == 0 ? shown : parts[chance(int(parts.size()))];
          target->repaint();
          break;
        }
        case 6:  // a close request, now and then
          if (shown == nullptr || chance(15) != 0) break;
          action = QStringLiteral("close");
          shown->close();
          break;
        case 7:  // the quit button, rarely
          if (!panel.isVisible() || chance(30) != 0) break;
          action = QStringLiteral("quit");
          QTest::mouseClick(panel.QuitButton(), Qt::LeftButton);
          break;
        case 8:
        case 9: {  // the race clock gives a burst of ticks
          if (race == nullptr || race->RaceTickInterval() == 0 || race->FanfareHolding()) break;
          action = QStringLiteral("ticks");
          for (int n = 1 + chance(60); n > 0 && race->RaceTickInterval() > 0; --n)
            race->RaceTimerTick();
          break;
        }
        case 10:  // the result has been shown long enough
          if (race == nullptr || race->ReturnTimerInterval() == 0) break;
          action = QStringLiteral("return");
          race->ReturnTimerTick();
          break;
        default:  // time passes: the fanfare ends, real timers fire, repaints run
          action = QStringLiteral("wait");
          IntervalsPassed(1, 1 + chance(30));  // up to 30 ms, more on a busy machine
          break;
      }

      const QString where =
          QStringLiteral("game %1, step %2 (%3): ").arg(games).arg(step).arg(action);
      const auto fail = [&where](const QString& why) { return qPrintable(where + why); };

      if (session->ended) {
        QVERIFY2(!panel.isVisible() && (race == nullptr || !race->isVisible()),
                 fail(QStringLiteral("a window still shown after the game ended")));
        QVERIFY2(
            race == nullptr || (race->RaceTickInterval() == 0 && race->ReturnTimerInterval() == 0),
            fail(QStringLiteral("a timer still running after the game ended")));
        session = std::make_unique<Session>(seed + static_cast<std::uint32_t>(step));
        ++games;
        continue;
      }

      const GameState& now = game.State();
      race = game.Race();
      QVERIFY2(!(panel.isVisible() && race != nullptr && race->isVisible()),
               fail(QStringLiteral("both screens shown")));
      const QString broken = galop::test::BrokenInvariant(now);
      QVERIFY2(broken.isEmpty(), fail(broken));

      const bool running =
          race != nullptr && (race->RaceTickInterval() > 0 || race->FanfareHolding());
      if (running) {
        QVERIFY2(race->isVisible() && !panel.isVisible() && !panel.StartButton()->isEnabled(),
                 fail(QStringLiteral("a race runs without its screen")));
        QVERIFY2(race->ReturnTimerInterval() == 0, fail(QStringLiteral("race and result at once")));
      }
      // A race starts only from an enabled start button; a running race is
      // never restarted.
      const bool started = now.RaceTick < before.state.RaceTick ||
                           (running && !before.raceRunning && now.RaceTick == 0);
      if (started)
        QVERIFY2(before.startEnabled && !before.raceRunning,
                 fail(QStringLiteral("a second race started")));
      if (before.raceRunning)
        QVERIFY2(now.Bet == before.state.Bet, fail(QStringLiteral("a stake changed mid-race")));

      // Money moves between credit and stakes; it grows only by the payout
      // of a settled race and loses the stakes only with the next card.
      const std::int64_t money = galop::test::Money(now);
      const std::int64_t moneyBefore = galop::test::Money(before.state);
      if (now.RaceNumber != before.state.RaceNumber) {
        QVERIFY2(now.RaceNumber == before.state.RaceNumber + 1,
                 fail(QStringLiteral("more than one card drawn")));
        QVERIFY2(money == before.state.Credit,
                 fail(QStringLiteral("credit changed with the card: %1 -> %2")
                          .arg(before.state.Credit)
                          .arg(money)));
      } else if (before.state.RaceTick < galop::kEndTick && now.RaceTick == galop::kEndTick) {
        ++racesSettled;
        QVERIFY2(money == moneyBefore + ExpectedPayout(now),
                 fail(QStringLiteral("paid %1, expected %2")
                          .arg(money - moneyBefore)
                          .arg(ExpectedPayout(now))));
      } else {
        QVERIFY2(
            money == moneyBefore,
            fail(QStringLiteral("money %1 -> %2 outside settlement").arg(moneyBefore).arg(money)));
      }
    }
    qInfo("%d games, %d races settled", games, racesSettled);
    QVERIFY(racesSettled > 0);
  }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
