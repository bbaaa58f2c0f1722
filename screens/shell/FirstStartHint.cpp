// SPDX-License-Identifier: MIT
#include "FirstStartHint.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "BesidePanel.h"
#include "BettingPanel.h"
#include "BettingPanelLayout.h"
#include "GameState.h"
#include "LogCategories.h"
#include "SecondaryWindow.h"
#include "WindowAccessibility.h"

namespace galop {

namespace {

const QString kShownKey = QStringLiteral("hints/firstStartShown");
constexpr int kWidth = 240;
// Where the panel never gets a frame (no window manager, or one that is
// slow to answer), the tip shows after this all the same.
constexpr std::chrono::milliseconds kFramedWithin{1500};

bool Framed(const QWidget& window) {
  return window.frameGeometry() != window.geometry();
}

}  // namespace

FirstStartHint::FirstStartHint(QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  done_ = new QPushButton(this);
  done_->setDefault(true);
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(done_, 0, Qt::AlignRight);
  setFixedWidth(kWidth);
  // Escape closes it as a dialog; Ctrl+W as any window around the screens.
  auto* close = new QAction(this);
  close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close, &QAction::triggered, this, &QDialog::close);
  addAction(close);
  // It does not take the focus from the panel, so a screen reader is told
  // of it as it shows: its title, and the tip as its description.
  AnnounceWhenShown(*this);
  Retranslate();
}

FirstStartHint* FirstStartHint::ShowOnce(BettingPanel& panel) {
  QSettings settings = WindowSettings();
  if (settings.value(kShownKey).toBool()) {
    qCDebug(lcSettings) << "the first-start tip was shown at an earlier start";
    return nullptr;
  }
  qCDebug(lcSettings) << "the first-start tip shows once the panel is placed";
  settings.setValue(kShownKey, true);
  auto* hint = new FirstStartHint;
  hint->adjustSize();
  // Beside the panel, without taking the keyboard from it.
  hint->setAttribute(Qt::WA_ShowWithoutActivating);
  // Placed once the window manager has framed the panel and put it where
  // it goes: placed before, the tip would be beside where the panel was.
  hint->panel_ = &panel;
  hint->followingPanel_ = connect(&panel, &BettingPanel::moved, hint, [hint] {
    if (Framed(*hint->panel_)) hint->ShowBesidePanel();
  });
  QTimer::singleShot(kFramedWithin, hint, &FirstStartHint::ShowBesidePanel);
  if (Framed(panel)) hint->ShowBesidePanel();
  return hint;
}

// Shown before the panel had its frame (a window manager slow to answer on
// a busy machine), the tip moves beside the panel again once it is framed
// and put where it goes.
void FirstStartHint::ShowBesidePanel() {
  if (panel_ == nullptr || placedByFrame_) return;
  placedByFrame_ = Framed(*panel_);
  if (placedByFrame_) disconnect(followingPanel_);
  PutBesidePanel(*this, *panel_, PanelOddsSideWidth(), kWidth);
  show();
}

void FirstStartHint::Retranslate() {
  setWindowTitle(tr("GALOP — Tip"));
  text_->setText(
      tr("Click a white box under a bet, or Tab to it and press Space, to stake %1 on it. "
         "Right-click or press the Menu key for the menu; F1 opens the help.")
          .arg(kStakeStep));
  setAccessibleDescription(text_->text());
  done_->setText(tr("Got it"));
}

void FirstStartHint::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
}

}  // namespace galop
