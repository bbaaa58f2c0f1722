// SPDX-License-Identifier: MIT
#include "Autoplay.h"

#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "EnvironmentNumber.h"
#include "Game.h"
#include "HeardSound.h"
#include "RaceScreen.h"

namespace galop {

namespace {

void Milestone(const QByteArray& line) {
  std::fputs(line.constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);  // read line by line by whoever started the program
}

}  // namespace

qint64 MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Autoplay> Autoplay::FromEnvironment(Game& game, const HeardSound& heard) {
  if (!qEnvironmentVariableIsSet("GALOP_AUTOPLAY")) return nullptr;
  return std::make_unique<Autoplay>(game, heard, EnvironmentNumber("GALOP_AUTOPLAY", 0),
                                    EnvironmentNumber("GALOP_AUTOPLAY_READ_MS", 0),
                                    EnvironmentNumber("GALOP_AUTOPLAY_TICK_MS", 0),
                                    qgetenv("GALOP_AUTOPLAY_END"));
}

Autoplay::Autoplay(Game& game, const HeardSound& heard, int races, int readMs, int tickMs,
                   QByteArray end)
    : game_(game),
      heard_(heard),
      races_(races),
      readMs_(readMs),
      tickMs_(tickMs),
      end_(std::move(end)) {
  // The panel counts as shown once it has painted itself.
  connect(&game_.Panel(), &BettingPanel::firstPainted, this, &Autoplay::OnPanelShown);
  connect(&game_, &Game::ended, this, &Autoplay::OnEnded);
  // The first click comes once the game is ready for it, as a player's
  // would: a player reads the card first.
  connect(&game_, &Game::panelShown, this, [this] {
    if (races_ > 0) QTimer::singleShot(readMs_, this, &Autoplay::PlayCard);
  });
  // Said once the race is in the history file (at once when there is none),
  // for the tests that ask: it comes whenever the file takes the race, so it
  // is left out of the fixed order of the other milestones.
  if (qEnvironmentVariableIsSet("GALOP_AUTOPLAY_KEPT"))
    connect(&game_, &Game::raceKept, this, [] { Milestone("race kept"); });
}

void Autoplay::OnPanelShown() {
  Milestone("panel shown");
}

void Autoplay::PlayCard() {
  ++race_;
  BettingPanel& panel = game_.Panel();
  // One stake, on a different bet each card, so the races pay now and then.
  int slot = race_ % kBetSlots;
  if (!IsBetSlot(slot)) slot = 0;
  panel.BetButton(slot)->click();
  sinceClick_.start();
  panel.StartButton()->click();

  RaceScreen* race = game_.Race();
  if (race == nullptr) return;
  if (!connected_) {
    connected_ = true;
    connect(race, &RaceScreen::raceStarted, this, &Autoplay::OnRaceStarted);
    connect(race, &RaceScreen::raceSettled, this, &Autoplay::OnRaceSettled);
    connect(race, &RaceScreen::returnTimerFired, this, &Autoplay::OnReturned);
  }
  if (tickMs_ > 0) race->SetRaceTickInterval(tickMs_);  // held until the fanfare ends
  if (EndsThisRace() && end_ == "close-at-fanfare" && race->FanfareHolding()) {
    QTimer::singleShot(0, this, &Autoplay::CloseRace);
    return;
  }
  // A fanfare of no length let the race start within the click.
  if (!race->FanfareHolding()) OnRaceStarted();
}

void Autoplay::OnRaceStarted() {
  if (!sinceClick_.isValid()) return;
  Milestone(QByteArray("race ") + QByteArray::number(race_) + " started after " +
            QByteArray::number(sinceClick_.elapsed()) + " ms at " +
            QByteArray::number(MonotonicMs()) + " ms");
  sinceClick_.invalidate();
  if (EndsThisRace() && end_ == "close-mid-race")
    QTimer::singleShot(500, this, &Autoplay::CloseRace);
}

void Autoplay::OnRaceSettled() {
  Milestone(QByteArray("race ") + QByteArray::number(race_) + " settled at " +
            QByteArray::number(MonotonicMs()) + " ms");
  // The result's pause is the tick's too: the game was given it so.
  if (EndsThisRace() && end_ == "close-at-result") CloseRace();
}

void Autoplay::OnReturned() {
  Milestone(QByteArray("card ") + QByteArray::number(race_ + 1) + " shown");
  BettingPanel& panel = game_.Panel();
  if (race_ < races_)
    QTimer::singleShot(0, this, &Autoplay::PlayCard);
  else if (end_ == "quit-later")
    QTimer::singleShot(3000, panel.QuitButton(), &QPushButton::click);
  else if (end_ == "close-panel")
    panel.close();
  else if (end_ == "wait")
    return;
  else
    panel.QuitButton()->click();  // quit, as the player would, as the card is drawn
}

bool Autoplay::EndsThisRace() const {
  return race_ == races_;
}

void Autoplay::CloseRace() {
  if (RaceScreen* race = game_.Race()) race->close();
}

void Autoplay::OnEnded() {
  // What the speakers still have to play: the game stops its sound as it ends.
  const QString& playing = heard_.Looping();
  const QByteArray sound =
      playing.isEmpty() ? "sound stopped" : "sound playing " + playing.toUtf8();
  Milestone("windows gone at " + QByteArray::number(MonotonicMs()) + " ms, " + sound);
}

}  // namespace galop
