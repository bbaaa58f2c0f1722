// SPDX-License-Identifier: MIT
#include "Autoplay.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "Game.h"
#include "LogCategories.h"
#include "RaceScreen.h"
#include "WatchedSound.h"

// Qt's own entry for a key coming from the window system, which its test
// library presses keys through: the window's shortcuts are tried first, then
// the key goes to the focused widget, as with a key from the desktop.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autoRepeat, ushort count);

namespace galop {

namespace {

// How long the quit key waits for a window to have the keyboard.
constexpr int kFocusTries = 500;
constexpr int kFocusTryMs = 10;

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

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

Waits WaitsFromEnvironment() {
  constexpr char kName[] = "GALOP_AUTOPLAY_WAIT_MS";
  if (!qEnvironmentVariableIsSet(kName)) return {};
  return Waits{}.AtMost(std::chrono::milliseconds(EnvironmentNumber(kName, 0)));
}

std::unique_ptr<Autoplay> Autoplay::FromEnvironment(Game& game, const WatchedSound& sound) {
  if (!qEnvironmentVariableIsSet("GALOP_AUTOPLAY")) return nullptr;
  return std::make_unique<Autoplay>(game, sound, EnvironmentNumber("GALOP_AUTOPLAY", 0),
                                    EnvironmentNumber("GALOP_AUTOPLAY_READ_MS", 0),
                                    EnvironmentNumber("GALOP_AUTOPLAY_TICK_MS", 0),
                                    qgetenv("GALOP_AUTOPLAY_END"));
}

Autoplay::Autoplay(Game& game, const WatchedSound& sound, int races, int readMs, int tickMs,
                   QByteArray end)
    : game_(game),
      sound_(sound),
      races_(races),
      readMs_(readMs),
      tickMs_(tickMs),
      end_(std::move(end)) {
  // The panel counts as shown once it has painted itself.
  game_.Panel().installEventFilter(this);
  connect(&game_, &Game::ended, this, &Autoplay::OnEnded);
  // Said once the race is in the history file (at once when there is none),
  // for the tests that ask: it comes whenever the file takes the race, so it
  // is left out of the fixed order of the other milestones.
  if (qEnvironmentVariableIsSet("GALOP_AUTOPLAY_KEPT"))
    connect(&game_, &Game::raceKept, this, [] { Milestone("race kept"); });
}

bool Autoplay::eventFilter(QObject* watched, QEvent* event) {
  if (!panelSeen_ && watched == &game_.Panel() && event->type() == QEvent::Paint) {
    panelSeen_ = true;
    Milestone("panel shown");
    if (races_ > 0) QTimer::singleShot(readMs_, this, &Autoplay::PlayCard);
  }
  return QObject::eventFilter(watched, event);
}

void Autoplay::PlayCard() {
  ++race_;
  BettingPanel& panel = game_.Panel();
  // One stake, on a different bet each card, so the races pay now and then.
  int slot = race_ % kBetSlots;
  if (!IsBetSlot(slot)) slot = 0;
  panel.betButton(slot)->click();
  sinceClick_.start();
  panel.startButton()->click();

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
  if (EndsThisRace() && end_ == "close-at-result") {
    CloseRace();
    return;
  }
  if (tickMs_ > 0) game_.Race()->SetReturnTimerInterval(tickMs_);
}

void Autoplay::OnReturned() {
  Milestone(QByteArray("card ") + QByteArray::number(race_ + 1) + " shown");
  BettingPanel& panel = game_.Panel();
  if (race_ < races_)
    QTimer::singleShot(0, this, &Autoplay::PlayCard);
  else if (end_ == "quit-later")
    QTimer::singleShot(3000, panel.quitButton(), &QPushButton::click);
  else if (end_ == "close-panel")
    panel.close();
  else if (end_ == "ctrl-q")
    QTimer::singleShot(0, this, [this] { PressQuitKey(kFocusTries); });
  else
    panel.quitButton()->click();  // quit, as the player would, as the card is drawn
}

bool Autoplay::EndsThisRace() const {
  return race_ == races_;
}

void Autoplay::CloseRace() {
  if (RaceScreen* race = game_.Race()) race->close();
}

void Autoplay::PressQuitKey(int triesLeft) {
  // The key goes where the desktop would send it: to the window that has the
  // keyboard. A desktop hands it to the panel as the race screen hides; the
  // offscreen platform leaves it with the hidden window until the panel asks.
  const QPointer<QWindow> window = QGuiApplication::focusWindow();
  if (window == nullptr || !window->isVisible()) {
    if (triesLeft == 0) {
      qCWarning(lcApp) << "Autoplay: no window took the keyboard, so Ctrl+Q was not pressed";
      return;
    }
    game_.Panel().activateWindow();
    QTimer::singleShot(kFocusTryMs, this, [this, triesLeft] { PressQuitKey(triesLeft - 1); });
    return;
  }
  qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(), false, 1);
  // The quit may have taken the window with it.
  if (window) {
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier, QString(), false,
                      1);
  }
}

void Autoplay::OnEnded() {
  const QByteArray sound =
      sound_.Playing().isEmpty() ? "sound stopped" : "sound playing " + sound_.Playing().toUtf8();
  Milestone("windows gone at " + QByteArray::number(MonotonicMs()) + " ms, " + sound);
}

}  // namespace galop
