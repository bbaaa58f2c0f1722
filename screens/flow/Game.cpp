// SPDX-License-Identifier: MIT
#include "Game.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QUuid>

#include "Betting.h"
#include "BettingPanel.h"
#include "BettingPanelLayout.h"
#include "CardOddsWindow.h"
#include "HistoryStore.h"
#include "HistoryWriter.h"
#include "LogCategories.h"
#include "NewGame.h"
#include "PanelAccessibility.h"
#include "Pictures.h"
#include "RaceCard.h"
#include "RaceRecording.h"
#include "RaceScreen.h"
#include "RaceTicks.h"
#include "TrueOddsAdvisor.h"

namespace galop {

Game::Game(RandomSource& rnd, SoundService& sound, const Waits& waits, QObject* parent)
    : QObject(parent), rnd_(rnd), sound_(sound), waits_(waits) {}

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
  // What the player could see of each bet's worth, kept with the race; the
  // odds window, once made, follows every card and the true odds' switch too.
  connect(advisor_.get(), &TrueOddsAdvisor::newCard, this, &Game::OnNewCardOdds);
  connect(advisor_.get(), &TrueOddsAdvisor::oddsReady, this, &Game::OnOddsReady);
  connect(advisor_.get(), &TrueOddsAdvisor::shownChanged, this, &Game::SetCardOddsShowTrueOdds);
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
  // The program's icon, every window's, in all its sizes: read from seven
  // pictures, it can wait for the panel to be seen.
  QApplication::setWindowIcon(AppIcon());
  advisor_->SetHeld(false);
  RaceScreen::PrepareSounds(sound_);
}

void Game::OnNewCardOdds(const RaceCardOdds& card) {
  seen_.NewCard();
  oddsCard_ = card;
  oddsFigures_.reset();
  if (cardOdds_) cardOdds_->OnNewCard(card);
}

void Game::OnOddsReady(const TrueOdds& odds) {
  seen_.Arrived(odds);
  oddsFigures_ = odds;
  if (cardOdds_) cardOdds_->OnOdds(odds);
}

// Made when first asked for: a window nobody opens costs the panel's first
// showing nothing.
CardOddsWindow& Game::CardOdds() {
  if (!cardOdds_) {
    cardOdds_ = std::make_unique<CardOddsWindow>();
    cardOdds_->SetShowTrueOdds(cardOddsShowTrueOdds_);
    if (oddsCard_) cardOdds_->OnNewCard(*oddsCard_);
    if (oddsFigures_) cardOdds_->OnOdds(*oddsFigures_);
  }
  return *cardOdds_;
}

void Game::SetCardOddsShowTrueOdds(bool show) {
  cardOddsShowTrueOdds_ = show;
  if (cardOdds_) cardOdds_->SetShowTrueOdds(show);
}

HistoryStore* Game::History() {
  if (history_ == nullptr && openHistory_) std::exchange(openHistory_, nullptr)();
  return history_;
}

void Game::ShowCardOdds() {
  CardOdds();
  cardOdds_->ShowBeside(*panel_, PanelOddsSideWidth());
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

void Game::SetHistoryWriter(HistoryWriter* writer) {
  writer_ = writer;
  if (writer_) connect(writer_, &HistoryWriter::kept, this, &Game::raceKept);
}

void Game::OnStakeClicked(int slot) {
  const StakeRefusal refused = WhyStakeRefused(state_, slot);
  if (refused != StakeRefusal::None) {
    TellStakeRefused(*panel_, slot, refused);
    return;
  }
  if (PlaceStake(state_, slot, *panel_)) seen_.StakePlaced(slot);
}

void Game::OnResetClicked() {
  RefundStakes(state_, *panel_);
  seen_.StakesRefunded();
}

void Game::OnStartClicked() {
  advisor_->SetHeld(false);  // should the panel's first paint not have come
  atStart_ = state_;
  seenAtStart_ = seen_;  // figures that land during the race were not seen
  RunRace(state_, rnd_);
}

// The race start, for a race and a replay alike, in the rules' order.
void Game::RunRace(GameState& state, RandomSource& rnd) {
  panel_->hide();
  RaceScreen& screen = EnsureRaceScreen();
  screen.show();
  screen.ClearRaceSurface();
  StartRace(state, rnd);
  panel_->SetStartEnabled(false);
  screen.SetRaceTickInterval(kTickMs);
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
  EnsureRaceScreen().RunRaceOf(replayState_, *replayRnd_, nowhere_);
  RunRace(replayState_, *replayRnd_);
  return true;
}

void Game::OnRaceSettled() {
  if (replaying_) return;
  RaceRecord race =
      RecordOfRace(atStart_, state_, seenAtStart_, gameId_, QDateTime::currentMSecsSinceEpoch());
  History();  // opened now, if not yet
  if (writer_ != nullptr) {
    // Written off this thread; raceKept follows once it is in the file.
    writer_->Keep(race);
    lastRace_ = std::move(race);
    return;
  }
  if (history_ != nullptr && history_->IsEnabled()) {
    if (const WriteResult written = history_->Record(race)) {
      historyFailureSaid_ = false;
    } else if (!historyFailureSaid_) {
      historyFailureSaid_ = true;
      qCWarning(lcHistory).noquote()
          << QStringLiteral("A race could not be added to the race history: %1 (%2).")
                 .arg(ProblemCause(written.problem), written.detail);
    }
  }
  lastRace_ = std::move(race);
  emit raceKept();
}

void Game::OnReturnTimer() {
  panel_->SetStartEnabled(true);
  race_->hide();
  panel_->show();
  race_->SetReturnTimerInterval(0);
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
    race_->SetRaceTickInterval(0);
    race_->SetReturnTimerInterval(0);
    race_->hide();
  }
  panel_->hide();
  if (cardOdds_) cardOdds_->hide();
  emit ended();
}

RaceScreen& Game::EnsureRaceScreen() {
  if (!race_) {
    race_ = std::make_unique<RaceScreen>(state_, rnd_, sound_, *panel_, waits_);
    // First of all that hear of a settlement, so the race is kept before
    // anything else is told.
    connect(race_.get(), &RaceScreen::raceSettled, this, &Game::OnRaceSettled);
    connect(race_.get(), &RaceScreen::returnTimerFired, this, &Game::OnReturnTimer);
    connect(race_.get(), &RaceScreen::closeRequested, this, &Game::End);
  }
  return *race_;
}

}  // namespace galop
