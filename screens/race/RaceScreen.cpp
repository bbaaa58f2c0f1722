// SPDX-License-Identifier: MIT
#include "RaceScreen.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "Language.h"
#include "Pictures.h"
#include "RaceRendering.h"
#include "ResultDisplay.h"
#include "WindowCentring.h"

namespace galop {

namespace {

const QSize kClientSize(900, 623);
const QRect kPicture1Rect(0, 1, 900, 625);  // its lowest 3 pixels lie outside the window
const QRect kPicture2Rect(3, 483, 899, 136);
const QColor kResultGreen(0, 192, 0);
const QString kFanfare = QStringLiteral("trumpet.wav");
const QString kHoofBeats = QStringLiteral("hizume.wav");
// How often the race clock asks how much of the fanfare is still to be heard.
constexpr std::chrono::milliseconds kFanfareLook{250};

// The places are pictures of words ("1着" or "1st"): the strip of the
// language the game shows.
const QImage& PlaceLabelsOfLanguage() {
  return CurrentLanguage() == ShownLanguage::English ? EnglishPlaceLabels() : PlaceLabels();
}

}  // namespace

RaceScreen::RaceScreen(GameState& state, RandomSource& rnd, SoundService& sound, PanelTexts& panel,
                       const Waits& waits, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      state_(&state),
      rnd_(&rnd),
      sound_(sound),
      panel_(&panel),
      waits_(waits) {
  setWindowTitle(QStringLiteral("GALOP"));
  setFixedSize(kClientSize);
  new CentredOnFirstShow(*this);

  // The window and the race surface take the desktop's text colour: black in
  // the usual scheme, the colour the sprites' ground is drawn in.
  const QColor ground = palette().color(QPalette::WindowText);
  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, ground);
  setPalette(windowPalette);
  setAutoFillBackground(true);

  raceSurface_ = new PictureBox(kPicture1Rect.size(), ground, this);
  raceSurface_->move(kPicture1Rect.topLeft());
  bannerSurface_ = new PictureBox(kPicture2Rect.size(), kResultGreen, raceSurface_);
  bannerSurface_->move(kPicture2Rect.topLeft());

  // Beneath the race surface, which covers it whole.
  commentary_ = new RaceCommentary(this);
  commentary_->setGeometry(kPicture1Rect);
  commentary_->lower();

  Describe();

  connect(&raceTick_, &PacedTimer::fired, this, &RaceScreen::RaceTimerTick);
  connect(&returnTimer_, &PacedTimer::fired, this, &RaceScreen::ReturnTimerTick);
  fanfare_.setSingleShot(true);
  fanfare_.setTimerType(Qt::PreciseTimer);
  connect(&fanfare_, &QTimer::timeout, this, &RaceScreen::OnFanfareTimer);
}

void RaceScreen::PrepareSounds(SoundService& sound) {
  sound.Length(kFanfare);
  sound.Length(kHoofBeats);
}

void RaceScreen::RunRaceOf(GameState& state, RandomSource& rnd, PanelTexts& panel) {
  state_ = &state;
  rnd_ = &rnd;
  panel_ = &panel;
}

void RaceScreen::ClearRaceSurface() {
  raceSurface_->Cls();
  bannerSurface_->Cls();
  placesDrawn_ = false;
  won_.reset();
  Describe();
  creditAtStart_ = state_->Credit;
  // Without a fanfare to wait for the race is already off.
  if (fanfareHolding_) commentary_->Called(state_->RaceNumber);
}

void RaceScreen::Describe() {
  raceSurface_->setAccessibleName(tr("Race"));
  bannerSurface_->setAccessibleName(tr("Result"));
  bannerSurface_->setAccessibleDescription(!won_   ? QString()
                                           : *won_ ? tr("You win")
                                                   : tr("You lose"));
}

void RaceScreen::SetRaceTickInterval(int ms) {
  raceTick_.SetInterval(ms);
}

void RaceScreen::SetReturnTimerInterval(int ms) {
  returnTimer_.SetInterval(ms);
}

// A tick that arrives after the end tick (a queued timer event) finds the
// race over and changes nothing.
void RaceScreen::RaceTimerTick() {
  if (RunRaceTick(*state_, *rnd_, *this, *panel_)) {
    commentary_->Finished(FinishingOrder(*state_), state_->Credit - creditAtStart_, state_->Credit);
    emit raceSettled();
    return;
  }
  const auto& told = kRunningOrderTicks;
  if (std::find(told.begin(), told.end(), state_->RaceTick) != told.end())
    commentary_->Running(RunningOrder(*state_));
}

void RaceScreen::ReturnTimerTick() {
  emit returnTimerFired();
}

void RaceScreen::StopRaceTimer() {
  SetRaceTickInterval(0);
}

void RaceScreen::StopSound() {
  sound_.Stop();
}

void RaceScreen::EraseHorses(const GameState& state) {
  galop::EraseHorses(*raceSurface_, SpriteSheet(), state);
}

void RaceScreen::DrawHorsesAndStrips(const GameState& state) {
  DrawRaceTick(*raceSurface_, SpriteSheet(), TrackStrip(), state);
}

void RaceScreen::DrawPlaces(const GameState& state) {
  galop::DrawPlaces(*raceSurface_, PlaceLabelsOfLanguage(), state);
  placesDrawn_ = true;
}

void RaceScreen::DrawBanner(bool playerWon) {
  galop::DrawBanner(*bannerSurface_, Banners(), playerWon);
  won_ = playerWon;
  Describe();
}

void RaceScreen::ArmReturnTimer() {
  SetReturnTimerInterval(static_cast<int>(waits_.result.count()));
}

// Only the game's own showing of the screen for a race starts the sounds; a
// window-system show (restored from the task bar) or a repaint does not.
void RaceScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  commentary_->setFocus();
  StartFanfare();
}

// Hidden while the fanfare plays: the hoof-beats must not start behind the
// betting panel.
void RaceScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  if (fanfare_.isActive()) {
    fanfare_.stop();
    sound_.Stop();
  }
  emit hidden();
}

// Closing the race screen ends the game, as closing the betting panel does;
// otherwise the hidden panel would never come back.
void RaceScreen::closeEvent(QCloseEvent* event) {
  fanfare_.stop();
  sound_.Stop();
  event->accept();
  emit closeRequested();
}

// The places are drawn again in the new language and the horses and strips
// over them, as the race's last tick left them: the same picture, in other
// words.
void RaceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  Describe();
  if (!placesDrawn_) return;
  galop::DrawPlaces(*raceSurface_, PlaceLabelsOfLanguage(), *state_);
  DrawHorsesAndStrips(*state_);
}

// The fanfare plays to its end before the race runs: the race clock waits
// while the window goes on painting. It waits for as long as the sound
// player says the fanfare is still to be heard, from the audio really
// played, but never long past its length (the game's Waits say how long);
// where the player cannot tell (no sound, muted), for the file's length.
void RaceScreen::StartFanfare() {
  const auto length = sound_.Length(kFanfare);
  sound_.PlayThenLoop(kFanfare, kHoofBeats);
  fanfareHolding_ = true;
  raceTick_.SetHeld(true);
  if (length.count() <= 0) {
    EndFanfare();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  fanfareEnd_ = now + length;
  fanfareDeadline_ = now + length + waits_.fanfareLate;
  fanfare_.start(std::min(length, kFanfareLook));
}

void RaceScreen::OnFanfareTimer() {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  const auto heard = sound_.StillToHear();
  milliseconds wait = heard ? *heard : ceil<milliseconds>(fanfareEnd_ - now);
  wait = std::min(wait, ceil<milliseconds>(fanfareDeadline_ - now));
  if (wait.count() <= 0) {
    EndFanfare();
    return;
  }
  // Looked at again now and then: what the player can tell may change.
  fanfare_.start(std::min(wait, kFanfareLook));
}

void RaceScreen::EndFanfare() {
  fanfare_.stop();
  sound_.PlayLoop(kHoofBeats);  // already under way after a heard fanfare
  fanfareHolding_ = false;
  raceTick_.SetHeld(false);
  commentary_->Off(state_->RaceNumber);
  emit raceStarted();
}

}  // namespace galop
