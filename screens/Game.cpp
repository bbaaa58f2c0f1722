#include "Game.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

#include "Betting.h"
#include "BettingPanel.h"
#include "CardOddsWindow.h"
#include "NewGame.h"
#include "Race.h"
#include "RaceCard.h"
#include "RaceScreen.h"
#include "TrueOddsAdvisor.h"

namespace galop {

Game::Game(RandomSource& rnd, SoundService& sound, QObject* parent)
    : QObject(parent), rnd_(rnd), sound_(sound) {}

Game::~Game() = default;

void Game::Start() {
  panel_ = std::make_unique<BettingPanel>();
  connect(panel_.get(), &BettingPanel::stakeClicked, this, &Game::OnStakeClicked);
  connect(panel_.get(), &BettingPanel::resetClicked, this, &Game::OnResetClicked);
  connect(panel_.get(), &BettingPanel::startClicked, this, &Game::OnStartClicked);
  // Quit and closing the panel end the game alike: the sound stops, then the program.
  connect(panel_.get(), &BettingPanel::quitClicked, this, &Game::End);
  connect(panel_.get(), &BettingPanel::closed, this, &Game::End);

  // The panel's load: the first card is drawn before the panel is first seen.
  DrawFirstCard(state_, rnd_, *panel_);
  advisor_ = std::make_unique<TrueOddsAdvisor>(*panel_);
  // The odds window follows every card whether it is open or not, so it is
  // never behind when it opens.
  cardOdds_ = std::make_unique<CardOddsWindow>();
  connect(advisor_.get(), &TrueOddsAdvisor::newCard, cardOdds_.get(), &CardOddsWindow::OnNewCard);
  connect(advisor_.get(), &TrueOddsAdvisor::oddsReady, cardOdds_.get(), &CardOddsWindow::OnOdds);
  auto* showOdds = new QShortcut(QKeySequence(Qt::Key_F3), panel_.get());
  connect(showOdds, &QShortcut::activated, this, &Game::ShowCardOdds);
  // Nothing that can wait holds up the panel's first showing: the true odds
  // and the sounds come once it is on the screen.
  advisor_->SetHeld(true);
  advisor_->OnNewCard(state_);
  panel_->installEventFilter(this);
  panel_->show();
}

bool Game::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_.get() && event->type() == QEvent::Paint) {
    panel_->removeEventFilter(this);
    // After this paint has reached the screen.
    QMetaObject::invokeMethod(this, &Game::OnPanelShown, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void Game::OnPanelShown() {
  advisor_->SetHeld(false);
  RaceScreen::PrepareSounds(sound_);
}

void Game::ShowCardOdds() {
  // Beside the panel, where both can be seen at once.
  if (!cardOdds_->isVisible()) cardOdds_->move(panel_->frameGeometry().topRight() + QPoint(8, 0));
  cardOdds_->show();
  cardOdds_->raise();
}

void Game::NewGame() {
  if (ended_ || !panel_ || (race_ && race_->isVisible())) return;
  StartNewGame(state_, rnd_, *panel_);
  advisor_->OnNewCard(state_);
}

void Game::OnStakeClicked(int slot) {
  PlaceStake(state_, slot, *panel_);
}

void Game::OnResetClicked() {
  RefundStakes(state_, *panel_);
}

void Game::OnStartClicked() {
  advisor_->SetHeld(false);  // should the panel's first paint not have come
  panel_->hide();
  RaceScreen& race = EnsureRaceScreen();
  race.show();
  race.ClearRaceSurface();
  StartRace(state_, rnd_);
  panel_->SetStartEnabled(false);
  race.SetTimer1Interval(kTickMs);
}

void Game::OnReturnTimer() {
  panel_->SetStartEnabled(true);
  race_->hide();
  panel_->show();
  race_->SetTimer2Interval(0);
  DrawNextCard(state_, rnd_, *panel_);
  advisor_->OnNewCard(state_);
}

void Game::End() {
  if (ended_) return;
  ended_ = true;
  sound_.Stop();
  if (race_) {
    race_->SetTimer1Interval(0);
    race_->SetTimer2Interval(0);
    race_->hide();
  }
  panel_->hide();
  if (cardOdds_) cardOdds_->hide();
  emit ended();
}

RaceScreen& Game::EnsureRaceScreen() {
  if (!race_) {
    race_ = std::make_unique<RaceScreen>(state_, rnd_, sound_, *panel_);
    connect(race_.get(), &RaceScreen::returnTimerFired, this, &Game::OnReturnTimer);
    connect(race_.get(), &RaceScreen::closeRequested, this, &Game::End);
  }
  return *race_;
}

}  // namespace galop
