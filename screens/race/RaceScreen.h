// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "GameState.h"
#include "PacedTimer.h"
#include "PanelTexts.h"
#include "PictureBox.h"
#include "RaceCommentary.h"
#include "RaceTicks.h"
#include "RandomSource.h"
#include "SoundService.h"
#include "Waits.h"

namespace galop {

// The race screen (Form1): the race surface (Picture1) with the banner surface
// (Picture2) inside it, the race tick (Timer1) and the return timer (Timer2).
// Created for the first race and then kept, hidden between races. It shows
// the race that RaceTicks.h runs; the credit texts of the settlement go to the
// betting panel's texts.
class RaceScreen : public QWidget, private RaceView {
  Q_OBJECT

 public:
  RaceScreen(GameState& state, RandomSource& rnd, SoundService& sound, PanelTexts& panel,
             const Waits& waits = {}, QWidget* parent = nullptr);

  // Reads the race's sounds ahead, so that a race start does no file work
  // that would hold up its fanfare.
  static void PrepareSounds(SoundService& sound);

  // The race the next ticks run: the game's, or a replay's own state,
  // draws and texts written nowhere.
  void RunRaceOf(GameState& state, RandomSource& rnd, PanelTexts& panel);

  // Cls of the race surface at a race start; the last banner goes too.
  void ClearRaceSurface();

  // 0 stops. While the fanfare holds the race clock, the first race tick waits.
  void SetRaceTickInterval(int ms);
  void SetReturnTimerInterval(int ms);
  int RaceTickInterval() const { return raceTick_.Interval(); }
  int ReturnTimerInterval() const { return returnTimer_.Interval(); }

  // One whole race tick; nothing once the race is over.
  void RaceTimerTick();
  // The return timer: the result has been shown long enough.
  void ReturnTimerTick();

  bool FanfareHolding() const { return fanfareHolding_; }

  QWidget* RaceSurface() { return raceSurface_; }
  QWidget* BannerSurface() { return bannerSurface_; }
  QImage RaceSurfaceImage() const { return raceSurface_->Image(); }

 signals:
  void returnTimerFired();
  void closeRequested();
  // The fanfare is over and the race clock runs.
  void raceStarted();
  // The race has been settled and its result is shown.
  void raceSettled();
  // Hidden by the game, every time (not by the desktop).
  void hidden();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A new language redraws the places of a race that has ended.
  void changeEvent(QEvent* event) override;

 private:
  void StartFanfare();
  void OnFanfareTimer();
  void EndFanfare();

  // What the race shows and sets going.
  void StopRaceTimer() override;
  void StopSound() override;
  void EraseHorses(const GameState& state) override;
  void DrawHorsesAndStrips(const GameState& state) override;
  void DrawPlaces(const GameState& state) override;
  void DrawBanner(bool playerWon) override;
  void ArmReturnTimer() override;

  // The race this screen runs: the game's own, or a replay's.
  GameState* state_;
  RandomSource* rnd_;
  SoundService& sound_;
  PanelTexts* panel_;
  const Waits waits_;
  PictureBox* raceSurface_;
  PictureBox* bannerSurface_;
  PacedTimer raceTick_;
  PacedTimer returnTimer_;
  QTimer fanfare_;
  std::chrono::steady_clock::time_point fanfareEnd_;       // after the file's length
  std::chrono::steady_clock::time_point fanfareDeadline_;  // the longest it holds
  bool fanfareHolding_ = false;
  bool placesDrawn_ = false;  // the race surface shows a result's places
  std::optional<bool> won_;   // the banner shown, once the race is settled
  RaceCommentary* commentary_;
  std::int64_t creditAtStart_ = 0;  // after the stakes: what a payout adds to
  // What a screen reader says of the two surfaces, in the current language.
  void Describe();
};

}  // namespace galop
