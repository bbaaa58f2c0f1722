#include "Game.h"

#include <algorithm>

#include <QDateTime>
#include <QEvent>
#include <QScreen>
#include <QUuid>

#include "Betting.h"
#include "BettingPanel.h"
#include "CardOddsWindow.h"
#include "HistoryStore.h"
#include "LogCategories.h"
#include "NewGame.h"
#include "Race.h"
#include "RaceCard.h"
#include "RaceRecording.h"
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
  NameNewGame();
  advisor_ = std::make_unique<TrueOddsAdvisor>(*panel_);
  // The odds window follows every card whether it is open or not, so it is
  // never behind when it opens.
  cardOdds_ = std::make_unique<CardOddsWindow>();
  connect(advisor_.get(), &TrueOddsAdvisor::newCard, cardOdds_.get(), &CardOddsWindow::OnNewCard);
  connect(advisor_.get(), &TrueOddsAdvisor::oddsReady, cardOdds_.get(), &CardOddsWindow::OnOdds);
  connect(advisor_.get(), &TrueOddsAdvisor::shownChanged, cardOdds_.get(),
          &CardOddsWindow::SetShowTrueOdds);
  // What the player could see of each bet's worth, kept with the race.
  connect(advisor_.get(), &TrueOddsAdvisor::newCard, this, [this] { seenOdds_.reset(); });
  connect(advisor_.get(), &TrueOddsAdvisor::oddsReady, this,
          [this](const TrueOdds& odds) { seenOdds_ = odds; });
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
  // Beside the panel, where both can be seen at once: on its right, or on its
  // left where the right has no room, and never off the screen.
  if (!cardOdds_->isVisible()) {
    const QRect panel = panel_->frameGeometry();
    const QSize size = cardOdds_->frameGeometry().size();
    QPoint place = panel.topRight() + QPoint(8, 0);
    if (const QScreen* screen = panel_->screen()) {
      const QRect room = screen->availableGeometry();
      if (place.x() + size.width() > room.right()) place.setX(panel.left() - 8 - size.width());
      place.setX(
          std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - size.width())));
      place.setY(
          std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    }
    cardOdds_->move(place);
  }
  cardOdds_->show();
  cardOdds_->raise();
}

void Game::NewGame() {
  if (ended_ || !panel_ || (race_ && race_->isVisible())) return;
  StartNewGame(state_, rnd_, *panel_);
  NameNewGame();
  advisor_->OnNewCard(state_);
}

void Game::NameNewGame() {
  gameId_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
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
  atStart_ = state_;
  StartRace(state_, rnd_);
  panel_->SetStartEnabled(false);
  race.SetTimer1Interval(kTickMs);
}

bool Game::Replay(const RaceRecord& race) {
  if (ended_ || !panel_ || !panel_->isVisible() || (race_ && race_->isVisible())) return false;
  auto rnd = std::make_unique<ReplayRandom>(static_cast<std::uint32_t>(race.seed));
  GameState replay =
      ReplayCard(*rnd, race.raceNumber, StakesOf(race), race.creditBefore - race.Staked());
  for (int h = 1; h <= kHorses; ++h) {
    if (static_cast<int>(replay.HorseRating[h]) == race.ratings[static_cast<std::size_t>(h - 1)])
      continue;
    qCWarning(lcHistory) << "Race" << race.raceNumber
                         << "cannot be replayed: its card does not follow from its seed.";
    return false;
  }
  replaying_ = true;
  replayState_ = replay;
  replayRnd_ = std::move(rnd);
  panel_->hide();
  RaceScreen& screen = EnsureRaceScreen();
  screen.RunRaceOf(replayState_, *replayRnd_, nowhere_);
  screen.show();
  screen.ClearRaceSurface();
  StartRace(replayState_, *replayRnd_);
  panel_->SetStartEnabled(false);
  screen.SetTimer1Interval(kTickMs);
  return true;
}

void Game::OnRaceSettled() {
  if (replaying_) return;
  RaceRecord race =
      RecordOfRace(atStart_, state_, seenOdds_, gameId_, QDateTime::currentMSecsSinceEpoch());
  // Kept before anyone hears of the settlement: a program killed after
  // saying a race was settled still has it.
  if (history_ != nullptr && history_->IsEnabled()) history_->Record(race);
  lastRace_ = std::move(race);
  emit raceKept();
}

void Game::OnReturnTimer() {
  panel_->SetStartEnabled(true);
  race_->hide();
  panel_->show();
  race_->SetTimer2Interval(0);
  if (replaying_) {
    // The panel is as it was left: same card, stakes and credit.
    replaying_ = false;
    race_->RunRaceOf(state_, rnd_, *panel_);
    return;
  }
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
    // First of all that hear of a settlement, so the race is kept before
    // anything else is told.
    connect(race_.get(), &RaceScreen::raceSettled, this, &Game::OnRaceSettled);
    connect(race_.get(), &RaceScreen::returnTimerFired, this, &Game::OnReturnTimer);
    connect(race_.get(), &RaceScreen::closeRequested, this, &Game::End);
  }
  return *race_;
}

}  // namespace galop
