// SPDX-License-Identifier: MIT
#include <QtTest>

#include "../support/FakeSoundService.h"
#include "SoundSwitch.h"

using galop::SoundSwitch;
using galop::test::FakeSoundService;

namespace {

const QString kFanfare = QStringLiteral("trumpet.wav");
const QString kHoofBeats = QStringLiteral("hizume.wav");

}  // namespace

// The sound switch in front of the player: what the player hears when the
// sound goes off and on at each moment of a race.
class SoundSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  // The race's calls, in order, with the switch flipped off before one of
  // them and on again before a later one: what reaches the player.
  void offAndOnAtEachMoment_data() {
    QTest::addColumn<int>("offBefore");  // index of the race call
    QTest::addColumn<int>("onBefore");
    QTest::addColumn<QStringList>("heard");
    // The race: 0 fanfare, 1 hoof-beats, 2 stop at the end tick, 3 next race's fanfare.
    QTest::newRow("off on the panel, on at the result")
        << 0 << 3
        << QStringList{QStringLiteral("stop"), QStringLiteral("stop"),
                       QStringLiteral("once:trumpet.wav")};
    QTest::newRow("off in the fanfare, on mid-race")
        << 1 << 2
        << QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("stop"),
                       QStringLiteral("loop:hizume.wav"), QStringLiteral("stop"),
                       QStringLiteral("once:trumpet.wav")};
    QTest::newRow("off mid-race, on at the result")
        << 2 << 3
        << QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("loop:hizume.wav"),
                       QStringLiteral("stop"), QStringLiteral("stop"),
                       QStringLiteral("once:trumpet.wav")};
    QTest::newRow("off mid-race, on in the next fanfare")
        << 2 << 4
        << QStringList{QStringLiteral("once:trumpet.wav"), QStringLiteral("loop:hizume.wav"),
                       QStringLiteral("stop"), QStringLiteral("stop")};
  }

  void offAndOnAtEachMoment() {
    QFETCH(int, offBefore);
    QFETCH(int, onBefore);
    QFETCH(QStringList, heard);
    FakeSoundService player;
    SoundSwitch sound(player);
    const std::function<void()> race[] = {
        [&] { sound.PlayOnce(kFanfare); }, [&] { sound.PlayLoop(kHoofBeats); },
        [&] { sound.Stop(); }, [&] { sound.PlayOnce(kFanfare); }, [] {}};
    for (int i = 0; i < 5; ++i) {
      if (i == offBefore) sound.SetOn(false);
      if (i == onBefore) sound.SetOn(true);
      race[i]();
    }
    QCOMPARE(player.calls, heard);
  }

  // Off, the race still learns how long the fanfare lasts, so its clock
  // waits for it as when it is heard.
  void lengthsAreAnsweredWhileOff() {
    FakeSoundService player;
    player.lengths[kFanfare] = std::chrono::milliseconds(2500);
    SoundSwitch sound(player, false);
    QCOMPARE(sound.Length(kFanfare), std::chrono::milliseconds(2500));
    sound.PlayOnce(kFanfare);
    QVERIFY(player.calls.isEmpty());
  }

  // Turning it on again mid-race resumes the loop, not a fanfare cut short.
  void onAgainResumesTheLoopOnly() {
    FakeSoundService player;
    SoundSwitch sound(player);
    sound.SetOn(false);
    sound.PlayOnce(kFanfare);
    sound.SetOn(true);
    QVERIFY(player.calls.isEmpty() || player.calls == QStringList{QStringLiteral("stop")});
    sound.SetOn(false);
    sound.PlayLoop(kHoofBeats);
    sound.SetOn(true);
    QCOMPARE(player.calls.last(), QStringLiteral("loop:hizume.wav"));
    sound.SetOn(true);  // already on: nothing new starts
    QCOMPARE(player.calls.count(QStringLiteral("loop:hizume.wav")), 1);
  }
};

QTEST_APPLESS_MAIN(SoundSwitchTest)
#include "tst_sound_switch.moc"
