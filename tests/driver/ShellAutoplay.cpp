// SPDX-License-Identifier: MIT
#include "ShellAutoplay.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "Autoplay.h"
#include "BettingPanel.h"
#include "Game.h"
#include "GameShell.h"
#include "Language.h"
#include "RaceScreen.h"
#include "StatisticsWindow.h"

namespace galop {

namespace {

void Say(const QString& line) {
  std::fputs(qPrintable(line), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QString OnOff(bool on) {
  return on ? QStringLiteral("on") : QStringLiteral("off");
}

}  // namespace

std::unique_ptr<ShellAutoplay> ShellAutoplay::FromEnvironment(Game& game, GameShell& shell) {
  if (!qEnvironmentVariableIsSet("GALOP_AUTOPLAY_SHELL")) return nullptr;
  return std::make_unique<ShellAutoplay>(game, shell);
}

ShellAutoplay::ShellAutoplay(Game& game, GameShell& shell)
    : game_(game),
      shell_(shell),
      muteMs_(std::max(0, qEnvironmentVariableIntValue("GALOP_AUTOPLAY_MUTE"))) {
  PrintSettings();
  const QStringList names =
      qEnvironmentVariable("GALOP_AUTOPLAY_ACTIONS").split(u',', Qt::SkipEmptyParts);
  for (const QString& name : names) {
    auto* action = shell_.Actions().findChild<QAction*>(name.trimmed());
    if (action == nullptr) {
      Say(QStringLiteral("no action %1").arg(name));
      continue;
    }
    action->trigger();
  }
  if (!names.isEmpty()) PrintSettings();
  // Game > Statistics, as the window it opened shows it.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* statistics = qobject_cast<StatisticsWindow*>(window);
        statistics && statistics->isVisible())
      Say(QStringLiteral("statistics shown: %1 races").arg(statistics->RaceCount()));
  PrintCard();
  connect(&game_.Panel(), &BettingPanel::startClicked, this, &ShellAutoplay::OnStart);
}

void ShellAutoplay::PrintSettings() {
  // A language just chosen reaches the windows through posted events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  Say(QStringLiteral("settings: sound %1, true odds %2, language %3, quit button '%4'")
          .arg(OnOff(shell_.Actions().sound->isChecked()),
               OnOff(shell_.Actions().trueOdds->isChecked()), ChoiceName(ChosenLanguage()),
               game_.Panel().QuitButton()->text()));
}

void ShellAutoplay::PrintCard() {
  const GameState& state = game_.State();
  QStringList ratings;
  for (int h = 1; h <= kHorses; ++h)
    ratings << QString::number(static_cast<int>(state.HorseRating[h]));
  const QString seed =
      state.CardSeed ? QString::number(*state.CardSeed) : QStringLiteral("unknown");
  Say(QStringLiteral("card %1 seed %2 ratings: %3")
          .arg(QString::number(state.RaceNumber), seed, ratings.join(u' ')));
}

void ShellAutoplay::PrintPlaces() {
  const GameState& state = game_.State();
  QStringList order;
  for (int place = 0; place < kHorses; ++place)
    for (int h = 1; h <= kHorses; ++h)
      if (state.HorseRank[h] == place) order << QString::number(h);
  Say(QStringLiteral("race %1 places: %2")
          .arg(QString::number(state.RaceNumber), order.join(u' ')));
}

// The race screen is made by the first race start.
void ShellAutoplay::OnStart() {
  RaceScreen* race = game_.Race();
  if (raceConnected_ || race == nullptr) return;
  raceConnected_ = true;
  connect(race, &RaceScreen::raceStarted, this, &ShellAutoplay::OnRaceStarted);
  connect(race, &RaceScreen::raceSettled, this, &ShellAutoplay::PrintPlaces);
  connect(race, &RaceScreen::returnTimerFired, this, &ShellAutoplay::PrintCard);
}

void ShellAutoplay::OnRaceStarted() {
  if (muteMs_ <= 0) return;
  QTimer::singleShot(muteMs_, this, &ShellAutoplay::ToggleSound);
  QTimer::singleShot(2 * muteMs_, this, &ShellAutoplay::ToggleSound);
}

// What M does, timed as it is pressed.
void ShellAutoplay::ToggleSound() {
  const qint64 at = MonotonicMs();
  QAction* sound = shell_.Actions().sound;
  sound->trigger();
  Say(QStringLiteral("race %1 %2 at %3 ms")
          .arg(QString::number(game_.State().RaceNumber),
               sound->isChecked() ? QStringLiteral("unmuted") : QStringLiteral("muted"),
               QString::number(at)));
}

}  // namespace galop
