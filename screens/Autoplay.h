#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>

namespace galop {

class Game;

// A hook for testing and measuring the real program, off unless the
// environment asks for it:
//   GALOP_AUTOPLAY=N          play N races by clicking the start button on
//                             each card (one stake first), then quit; with 0
//                             only show the betting panel and stay.
//   GALOP_AUTOPLAY_TICK_MS=T  run the race clock every T ms and show each
//                             result for T ms (default: the game's own pace).
// Each milestone prints one line on stdout: "panel shown", "race N started
// after X ms" (from the click to the race clock starting), "race N settled",
// "card N shown".
class Autoplay : public QObject {
  Q_OBJECT

 public:
  // Null when GALOP_AUTOPLAY is not set. Call after game.Start().
  static std::unique_ptr<Autoplay> FromEnvironment(Game& game);

  Autoplay(Game& game, int races, int tickMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlayCard();
  void OnRaceStarted();
  void OnRaceSettled();
  void OnReturned();

  Game& game_;
  int races_;
  int tickMs_;  // 0: the game's own pace
  int race_ = 0;
  bool panelSeen_ = false;
  bool connected_ = false;
  QElapsedTimer sinceClick_;
};

}  // namespace galop
