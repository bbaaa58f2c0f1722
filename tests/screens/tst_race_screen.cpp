// SPDX-License-Identifier: MIT
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <array>
#include <map>

#include "FakeSoundService.h"
#include "GameState.h"
#include "IntervalsPassed.h"
#include "Language.h"
#include "NumberText.h"
#include "Pictures.h"
#include "RaceScreen.h"
#include "RecordingPanel.h"
#include "Replay.h"
#include "ScriptedRandom.h"
#include "Waits.h"

using galop::GameState;
using galop::RaceScreen;
using galop::test::FakeSoundService;
using galop::test::IntervalsPassed;
using galop::test::ScriptedRandom;
using namespace std::chrono_literals;

namespace {

// Horse i runs `step` whole pixels (15 units each) a tick for the first
// 20 x kRunFor[i] ticks, then stands: whole-pixel positions, and finishing
// places 7 - kRunFor[i] (horse 2 wins, horse 4 is last).
constexpr std::array<int, 8> kRunFor{0, 3, 7, 1, 5, 2, 6, 4};

int ExpectedPixelX(int horse, int tick, int step = 1) {
  return 40 + step * std::min(tick, 20 * kRunFor[horse]);
}
int ExpectedRank(int horse) {
  return 7 - kRunFor[horse];
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kResultGreen = qRgb(0, 192, 0);

// One race on a fresh race screen, with every draw scripted; the horses run
// `step` pixels a tick.
struct RaceFixture {
  GameState state;
  ScriptedRandom rnd;
  FakeSoundService sound;
  galop::test::RecordingPanel panel;
  RaceScreen screen{state, rnd, sound, panel};

  explicit RaceFixture(int step = 1) {
    for (int i = 1; i <= galop::kHorses; ++i) {
      state.HorseRating[i] = 3.0f * static_cast<float>(step);  // draw 0.5 -> 15 x step units
      state.HorseX[i] = galop::kStartX;
    }
    for (int tick = 1; tick <= galop::kEndTick; ++tick)
      for (int i = 1; i <= galop::kHorses; ++i) rnd.Push(tick <= 20 * kRunFor[i] ? 0.5f : 0.0f);
    screen.ClearRaceSurface();
  }

  void RunTo(int tick) {
    while (state.RaceTick < tick) screen.RaceTimerTick();
  }
};

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString Hex(QRgb c) {
  return QString::number(c & 0xffffff, 16).rightJustified(6, u'0');
}

// Empty when `shot` shows `area` of `source` with its top-left corner at `at`;
// otherwise where it first differs.
QString Mismatch(const QImage& shot, QPoint at, const QImage& source, QRect area) {
  const QImage from = source.convertToFormat(QImage::Format_RGB32);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QPoint to = at + QPoint(x - area.left(), y - area.top());
      if (shot.pixel(to) != from.pixel(x, y))
        return QStringLiteral("at (%1,%2): %3, source (%4,%5): %6")
            .arg(to.x())
            .arg(to.y())
            .arg(Hex(shot.pixel(to)))
            .arg(x)
            .arg(y)
            .arg(Hex(from.pixel(x, y)));
    }
  return {};
}

// Where horse i's 1000-unit cell lies on the race surface, in whole pixels.
// True when every pixel of the result panel outside `except` is its green.
bool OnlyGreenOutside(const QImage& shot, QRect except) {
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (!except.contains(x, y) && shot.pixel(x, y) != kResultGreen) return false;
  return true;
}

QRect CellPixels(int horse, int pixelX) {
  const int top = (800 * horse) / 15;
  return QRect(pixelX, top, 67, 68);
}

}  // namespace

class RaceScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The place labels as the game was made: Japanese, chosen explicitly.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  void layoutOfTheWindowAndItsSurfaces() {
    RaceFixture race;
    RaceScreen& screen = race.screen;
    QCOMPARE(screen.windowTitle(), QStringLiteral("GALOP"));
    QCOMPARE(screen.size(), QSize(900, 623));
    QCOMPARE(screen.minimumSize(), QSize(900, 623));
    QCOMPARE(screen.maximumSize(), QSize(900, 623));
    QCOMPARE(screen.RaceSurface()->geometry(), QRect(0, 1, 900, 625));
    QCOMPARE(screen.BannerSurface()->parentWidget(), screen.RaceSurface());
    QCOMPARE(screen.BannerSurface()->geometry(), QRect(3, 483, 899, 136));
    QCOMPARE(screen.RaceTickInterval(), 0);
    QCOMPARE(screen.ReturnTimerInterval(), 0);

    const QImage whole = Grab(&screen);
    QCOMPARE(whole.pixel(0, 0), kBlack);      // the window's own row above the race surface
    QCOMPARE(whole.pixel(450, 300), kBlack);  // the race surface
    QCOMPARE(whole.pixel(1, 500), kBlack);    // left of the banner surface
    QCOMPARE(whole.pixel(2, 484), kBlack);
    QCOMPARE(whole.pixel(3, 484), kResultGreen);    // the banner starts 483 down in the race
    QCOMPARE(whole.pixel(899, 619), kResultGreen);  // and reaches the right edge
    QCOMPARE(whole.pixel(899, 620), kBlack);        // the race surface's last rows below it
  }

  void centredWhenFirstShownThenKeepsItsPlace() {
    RaceFixture race;
    RaceScreen& screen = race.screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Centred frame and all; on a screen too small for it (the test's own
    // screen may be), its top left corner stays on the screen instead.
    const QRect available = screen.screen()->availableGeometry();
    const QRect frame = screen.frameGeometry();
    QRect centred = frame;
    centred.moveCenter(available.center());
    const QPoint expected(std::max(centred.left(), available.left()),
                          std::max(centred.top(), available.top()));
    QVERIFY2((frame.topLeft() - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("frame at %1,%2, expected %3,%4")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(expected.x())
                            .arg(expected.y())));

    screen.move(screen.pos() + QPoint(40, 30));
    const QPoint moved = screen.pos();
    screen.hide();
    screen.show();
    QCOMPARE(screen.pos(), moved);
  }

  // A horse's cell is erased where it stood before it moves. Erased after the
  // move instead, the columns it left keep their ink: a trail. At one pixel a
  // tick the column left is the cell's black first one, so the faster rows
  // are the ones that show a trail.
  void eachTickDrawsHorsesAndStrips_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("frame");
    QTest::newRow("first tick, frame 1") << 1 << 1 << 1;
    QTest::newRow("last move, frame 2") << 1 << 152 << 2;
    QTest::newRow("first finish tick, frame 0, goal post in view") << 1 << 153 << 0;
    QTest::newRow("end tick, frame 0") << 1 << 199 << 0;
    QTest::newRow("2 pixels a tick, mid-race, frame 0") << 2 << 60 << 0;
    QTest::newRow("2 pixels a tick, end tick") << 2 << 199 << 0;
    QTest::newRow("3 pixels a tick, second tick, frame 2") << 3 << 2 << 2;
    QTest::newRow("3 pixels a tick, last move") << 3 << 152 << 2;
  }

  void eachTickDrawsHorsesAndStrips() {
    QFETCH(int, step);
    QFETCH(int, tick);
    QFETCH(int, frame);
    RaceFixture race(step);
    race.RunTo(tick);
    QCOMPARE(race.state.RaceTick, tick);
    const QImage shot = Grab(race.screen.RaceSurface());
    const QImage& sheet = galop::SpriteSheet();
    const QImage& strip = galop::TrackStrip();

    // Every horse in its colours and frame, at its place to within half a
    // pixel. The figure lies in rows 40 to 77 of its 80 x 100 sheet block.
    for (int i = 1; i <= galop::kHorses; ++i) {
      const QRect figure(80 * i, 100 * frame + 36, 66, 45);
      const int dy = qRound((800.0 * i - 500 - 1500.0 * frame) / 15.0);
      const QPoint at(ExpectedPixelX(i, tick, step), figure.top() + dy);
      const QString diff = Mismatch(shot, at, sheet, figure);
      QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("horse %1 %2").arg(i).arg(diff)));
    }

    // Both strips scrolled 20 pixels a tick, over the full width; only the
    // strip's 50 rows are painted, the rows below the top one stay black.
    const QRect window(20 * tick, 0, 900, 50);
    QString diff = Mismatch(shot, QPoint(0, 0), strip, window);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("top strip ") + diff));
    diff = Mismatch(shot, QPoint(0, 433), strip, window);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("bottom strip ") + diff));
    for (int x = 0; x < 900; x += 7) QCOMPARE(shot.pixel(x, 51), kBlack);

    // No trail: between the strips, nothing but black outside the horses'
    // cells (and on the end tick, the place labels).
    QVector<QRect> drawn;
    for (int i = 1; i <= galop::kHorses; ++i) {
      drawn << CellPixels(i, ExpectedPixelX(i, tick, step));
      if (tick == galop::kEndTick)
        drawn << QRect(ExpectedPixelX(i, tick, step) + 40, 54 * i, 100, 50);
    }
    for (int y = 50; y < 433; ++y)
      for (int x = 0; x < 900; ++x) {
        if (shot.pixel(x, y) == kBlack) continue;
        const bool inside = std::any_of(drawn.begin(), drawn.end(),
                                        [&](const QRect& r) { return r.contains(x, y); });
        QVERIFY2(inside, qPrintable(QStringLiteral("stray pixel at %1,%2").arg(x).arg(y)));
      }
  }

  void endTickDrawsEachHorsesPlace_data() {
    QTest::addColumn<galop::LanguageChoice>("language");
    QTest::addColumn<QImage>("labels");
    QTest::newRow("日本語") << galop::LanguageChoice::Japanese << galop::PlaceLabels();
    QTest::newRow("English") << galop::LanguageChoice::English << galop::EnglishPlaceLabels();
  }

  void endTickDrawsEachHorsesPlace() {
    QFETCH(galop::LanguageChoice, language);
    QFETCH(QImage, labels);
    galop::ChooseLanguage(language);
    const auto backToJapanese =
        qScopeGuard([] { galop::ChooseLanguage(galop::LanguageChoice::Japanese); });
    RaceFixture race;
    race.RunTo(galop::kEndTick);
    const QImage shot = Grab(race.screen.RaceSurface());
    for (int i = 1; i <= galop::kHorses; ++i) {
      QCOMPARE(race.state.HorseRank[i], ExpectedRank(i));
      // The label sits 600 units right of the horse, 810 x i down; the horse's
      // cell, drawn after it, covers its first 400 units.
      const QRect label(100 * ExpectedRank(i) + 30, 14, 70, 32);
      const QPoint at(ExpectedPixelX(i, galop::kEndTick) + 40 + 30, 54 * i + 14);
      const QString diff = Mismatch(shot, at, labels, label);
      QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("horse %1 %2").arg(i).arg(diff)));
    }
  }

  // A change of language while the result is shown redraws the places in
  // the new language: the very picture a race run in that language leaves,
  // and back again.
  void placesFollowAChangeOfLanguage() {
    const auto backToJapanese =
        qScopeGuard([] { galop::ChooseLanguage(galop::LanguageChoice::Japanese); });
    const auto resultIn = [](galop::LanguageChoice language) {
      galop::ChooseLanguage(language);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
      RaceFixture race;
      race.RunTo(galop::kEndTick);
      return race.screen.RaceSurfaceImage();
    };
    const QImage english = resultIn(galop::LanguageChoice::English);
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    RaceFixture race;
    race.RunTo(galop::kEndTick);
    const QImage japanese = race.screen.RaceSurfaceImage();
    QVERIFY(japanese != english);

    galop::ChooseLanguage(galop::LanguageChoice::English);
    QTRY_COMPARE_WITH_TIMEOUT(race.screen.RaceSurfaceImage(), english, 30000);
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QTRY_COMPARE_WITH_TIMEOUT(race.screen.RaceSurfaceImage(), japanese, 30000);

    // Once the next race has cleared the surface, there are no places to redraw.
    race.screen.ClearRaceSurface();
    const QImage cleared = race.screen.RaceSurfaceImage();
    galop::ChooseLanguage(galop::LanguageChoice::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(race.screen.RaceSurfaceImage(), cleared);
  }

  void resultBannerStaysUntilTheNextRace_data() {
    QTest::addColumn<int>("stakeSlot");
    QTest::addColumn<bool>("won");
    QTest::addColumn<QList<qint64>>("credits");
    QTest::newRow("win stake on the winner") << 1 << true << QList<qint64>{140};
    QTest::newRow("win stake on a loser") << 0 << false << QList<qint64>{};
  }

  void resultBannerStaysUntilTheNextRace() {
    QFETCH(int, stakeSlot);
    QFETCH(bool, won);
    QFETCH(QList<qint64>, credits);
    RaceFixture race;
    race.state.Credit = 100;
    race.state.Bet[stakeSlot] = 10;
    race.state.Odds[stakeSlot] = 4;
    race.RunTo(galop::kEndTick - 1);
    QVERIFY(OnlyGreenOutside(Grab(race.screen.BannerSurface()), QRect()));
    QCOMPARE(race.screen.BannerSurface()->accessibleDescription(), QString());
    race.screen.RaceTimerTick();
    // A screen reader is told the banner's words.
    QCOMPARE(race.screen.BannerSurface()->accessibleDescription(),
             won ? RaceScreen::tr("You win") : RaceScreen::tr("You lose"));

    std::vector<std::string> texts;
    for (qint64 credit : credits) texts.push_back("Label6=" + galop::SignedText(credit));
    QCOMPARE(race.panel.calls, texts);

    // YOU WIN !! or YOU LOSE at (5000, 1000) units, within half a pixel.
    const QRect cell(won ? 0 : 200, 0, 200, 50);
    const QRect onPanel(333, 67, 200, 50);
    QImage shot = Grab(race.screen.BannerSurface());
    QCOMPARE(Mismatch(shot, onPanel.topLeft(), galop::Banners(), cell), QString());
    QVERIFY(OnlyGreenOutside(shot, onPanel));

    // A repaint (the window was covered) keeps the banner.
    race.screen.BannerSurface()->repaint();
    shot = Grab(race.screen.BannerSurface());
    QCOMPARE(Mismatch(shot, onPanel.topLeft(), galop::Banners(), cell), QString());

    // The next race start takes it away.
    race.screen.ClearRaceSurface();
    QVERIFY(OnlyGreenOutside(Grab(race.screen.BannerSurface()), QRect()));
    QCOMPARE(race.screen.BannerSurface()->accessibleDescription(), QString());
  }

  void endTickStopsTheRaceAndArmsTheReturn() {
    RaceFixture race;
    race.screen.SetRaceTickInterval(galop::kTickMs);
    race.RunTo(galop::kEndTick);
    QCOMPARE(race.screen.RaceTickInterval(), 0);
    QCOMPARE(race.screen.ReturnTimerInterval(), galop::Waits{}.result.count());
    QCOMPARE(race.rnd.Remaining(), std::size_t{0});  // the end tick still drew its seven
    QCOMPARE(race.sound.calls, QStringList{QStringLiteral("stop")});

    QSignalSpy returned(&race.screen, &RaceScreen::returnTimerFired);
    race.screen.ReturnTimerTick();
    QCOMPARE(returned.count(), 1);
  }

  // Shown for a race: the fanfare, and no race tick until it has played;
  // then the hoof-beats until the end tick.
  void fanfareHoldsTheRaceThenHoofBeatsRunToTheEnd() {
    RaceFixture race;
    race.sound.lengths[QStringLiteral("trumpet.wav")] = 300ms;
    QElapsedTimer sinceShow;
    race.screen.show();
    sinceShow.start();
    race.screen.SetRaceTickInterval(5);
    QCOMPARE(race.sound.calls, QStringList{QStringLiteral("once:trumpet.wav")});
    QVERIFY(race.screen.FanfareHolding());

    // The window keeps painting while the fanfare holds the race.
    QVERIFY(QTest::qWaitForWindowExposed(&race.screen));
    race.screen.repaint();
    QCOMPARE(race.state.RaceTick, 0);

    QTRY_VERIFY_WITH_TIMEOUT(race.state.RaceTick > 0, 5000);
    QVERIFY2(sinceShow.elapsed() >= 300, qPrintable(QString::number(sinceShow.elapsed())));
    QVERIFY(!race.screen.FanfareHolding());
    const QStringList running{QStringLiteral("once:trumpet.wav"),
                              QStringLiteral("loop:hizume.wav")};
    QCOMPARE(race.sound.calls, running);

    // Repaints never restart a sound.
    race.screen.repaint();
    race.screen.RaceSurface()->update();
    QCoreApplication::processEvents();
    QCOMPARE(race.sound.calls, running);

    QTRY_COMPARE_WITH_TIMEOUT(race.state.RaceTick, galop::kEndTick, 20000);
    QCOMPARE(race.sound.calls, running + QStringList{QStringLiteral("stop")});
    QVERIFY(IntervalsPassed(galop::kTickMs, 2));
    QCOMPARE(race.state.RaceTick, galop::kEndTick);  // no tick after the end
  }

  void aFanfareOfNoLengthReleasesTheRaceAtOnce() {
    RaceFixture race;  // the fake knows no length: 0
    race.screen.show();
    QVERIFY(!race.screen.FanfareHolding());
    QCOMPARE(race.sound.calls,
             (QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("loop:hizume.wav")}));
  }

  // The race clock goes by what the sound service says is still to be
  // heard of the fanfare, not by its file's length: a service that says it
  // has all been heard lets the race go at its first look, and one that
  // never says so holds it to the game's deadline past that length, then
  // lets it go.
  void fanfareHeldAsTheServiceSaysUpToTheDeadline_data() {
    QTest::addColumn<int>("stillToHearMs");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<int>("heldAtLeastMs");
    QTest::addColumn<int>("heldLessThanMs");
    const auto late = static_cast<int>(galop::Waits{}.fanfareLate.count());
    QTest::newRow("never heard to its end") << 3600000 << 200 << 200 + late << 200 + late + 30000;
    QTest::newRow("heard at once") << 0 << 60000 << 0 << 30000;
  }
  void fanfareHeldAsTheServiceSaysUpToTheDeadline() {
    QFETCH(int, stillToHearMs);
    QFETCH(int, lengthMs);
    QFETCH(int, heldAtLeastMs);
    QFETCH(int, heldLessThanMs);
    RaceFixture race;
    race.sound.lengths[QStringLiteral("trumpet.wav")] = std::chrono::milliseconds(lengthMs);
    race.sound.stillToHear = std::chrono::milliseconds(stillToHearMs);
    QSignalSpy started(&race.screen, &RaceScreen::raceStarted);
    // Started before the show, the fanfare's start: what it measures of the
    // hold is never less than the hold.
    QElapsedTimer sinceShow;
    sinceShow.start();
    race.screen.show();
    QVERIFY(race.screen.FanfareHolding());
    QVERIFY2(QTest::qWaitFor([&] { return started.count() > 0; }, heldLessThanMs),
             qPrintable(QStringLiteral("still held after %1 ms").arg(sinceShow.elapsed())));
    QVERIFY2(sinceShow.elapsed() >= heldAtLeastMs,
             qPrintable(QStringLiteral("held only %1 ms").arg(sinceShow.elapsed())));
    QVERIFY(!race.screen.FanfareHolding());
    QCOMPARE(race.sound.calls,
             (QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("loop:hizume.wav")}));
  }

  void hiddenDuringTheFanfareTheHoofBeatsNeverStart() {
    RaceFixture race;
    race.sound.lengths[QStringLiteral("trumpet.wav")] = 50ms;
    race.screen.show();
    race.screen.hide();
    QVERIFY(IntervalsPassed(50, 3));  // the fanfare's end, and more
    QCOMPARE(race.sound.calls,
             (QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("stop")}));
  }

  void closingTheRaceScreenStopsTheSoundAndEndsTheGame() {
    RaceFixture race;
    race.screen.show();
    QSignalSpy closing(&race.screen, &RaceScreen::closeRequested);
    QVERIFY(race.screen.close());
    QCOMPARE(closing.count(), 1);
    QCOMPARE(race.sound.calls.last(), QStringLiteral("stop"));
  }

  // What a screen reader is told as the race runs is the track at that
  // moment: each running order told on a tick is the order of the horses on
  // that tick of the same card's race run without a screen, and the finish
  // told is its places.
  void toldOrderIsTheTrackAtThatMoment_data() {
    QTest::addColumn<std::uint32_t>("seed");
    for (const std::uint32_t seed : {1u, 31u, 4096u, 271828u, 0xC0FFEEu})
      QTest::addRow("seed %u", seed) << seed;
  }
  void toldOrderIsTheTrackAtThatMoment() {
    QFETCH(std::uint32_t, seed);
    // The numbers are read from the English words.
    galop::ChooseLanguage(galop::LanguageChoice::English);
    const auto japanese =
        qScopeGuard([] { galop::ChooseLanguage(galop::LanguageChoice::Japanese); });

    // The track, tick by tick: furthest on first, level horses by number.
    std::map<int, QList<int>> track;
    QList<int> places;
    {
      galop::ReplayRandom rnd(seed);
      GameState state = galop::ReplayCard(rnd, 1, {}, 100);
      galop::StartRace(state, rnd);
      galop::HeadlessView view;
      galop::NoPanelTexts nowhere;
      while (!galop::IsRaceOver(state)) {
        galop::RunRaceTick(state, rnd, view, nowhere);
        QList<int> order{1, 2, 3, 4, 5, 6, 7};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
          return state.HorseX[a] != state.HorseX[b] ? state.HorseX[a] > state.HorseX[b] : a < b;
        });
        track[state.RaceTick] = order.first(3);
      }
      places = {1, 2, 3, 4, 5, 6, 7};
      std::sort(places.begin(), places.end(),
                [&](int a, int b) { return state.HorseRank[a] < state.HorseRank[b]; });
      places = places.first(3);
    }

    // The same card on the race screen, and what it tells on each tick.
    galop::ReplayRandom rnd(seed);
    GameState state = galop::ReplayCard(rnd, 1, {}, 100);
    FakeSoundService sound;
    galop::NoPanelTexts nowhere;
    RaceScreen screen(state, rnd, sound, nowhere);
    auto* commentary = screen.findChild<galop::RaceCommentary*>();
    QVERIFY(commentary != nullptr);
    screen.ClearRaceSurface();
    galop::StartRace(state, rnd);
    const QRegularExpression number(QStringLiteral("\\d+"));
    const auto horses = [&](const QString& told) {
      QList<int> numbers;
      for (const auto& m : number.globalMatch(told)) numbers << m.captured().toInt();
      return numbers.first(std::min<qsizetype>(3, numbers.size()));
    };
    int runningOrders = 0;
    // Each moment told takes the focus from the one before, through the
    // other of the commentary's two voices: told again in the same words,
    // it is still a new moment.
    const QWidget* voice = commentary->focusProxy();
    while (!galop::IsRaceOver(state)) {
      screen.RaceTimerTick();
      if (commentary->focusProxy() == voice) continue;
      voice = commentary->focusProxy();
      const QString told = commentary->Told();
      const QString moment = QStringLiteral("tick %1: %2").arg(state.RaceTick).arg(told);
      if (told.contains(QStringLiteral("leads"))) {
        ++runningOrders;
        QVERIFY2(horses(told) == track[state.RaceTick], qPrintable(moment));
      } else {
        QVERIFY2(told.startsWith(QStringLiteral("Finish")), qPrintable(moment));
        QVERIFY2(horses(told) == places, qPrintable(moment));
      }
    }
    QVERIFY(runningOrders >= 2);
    QVERIFY(commentary->Told().startsWith(QStringLiteral("Finish")));
  }
};

QTEST_MAIN(RaceScreenTest)
#include "tst_race_screen.moc"
