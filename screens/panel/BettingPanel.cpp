// SPDX-License-Identifier: MIT
#include "BettingPanel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "BetSlots.h"
#include "BettingPanelLayout.h"
#include "Language.h"
#include "NumberText.h"
#include "PanelAccessibility.h"
#include "PanelButton.h"
#include "PanelCaptionFit.h"
#include "PanelFont.h"
#include "Pictures.h"
#include "WindowCentring.h"

namespace galop {

namespace {

constexpr QSize kClientSize(861, 674);
constexpr QColor kNavy(0, 0, 64);

QRect PixelRect(const PanelPlacement& p) {
  return QRect(p.left / kUnitsPerPixel, p.top / kUnitsPerPixel, p.width / kUnitsPerPixel,
               p.height / kUnitsPerPixel);
}

QPalette::ColorRole SystemRole(SystemColour colour) {
  switch (colour) {
    case SystemColour::ButtonFace:
      return QPalette::Button;
    case SystemColour::ButtonText:
      return QPalette::ButtonText;
    case SystemColour::ButtonShadow:
      return QPalette::Dark;
    case SystemColour::MenuText:
      return QPalette::WindowText;
    case SystemColour::None:
      break;
  }
  return QPalette::NoRole;
}

// Sets `role` of a control's palette to `colour`. A system colour that is
// the control's own role is left alone, so it keeps following the desktop's
// scheme in every state (a disabled button's caption greys out).
void SetColour(QPalette& palette, QPalette::ColorRole role, const PanelColour& colour) {
  if (colour.system == SystemColour::None) {
    palette.setColor(role, QColor(colour.red, colour.green, colour.blue));
    return;
  }
  const QPalette::ColorRole systemRole = SystemRole(colour.system);
  if (systemRole != role) palette.setColor(role, QGuiApplication::palette().color(systemRole));
}

void ApplyColours(QWidget* control, const PanelPlacement& p) {
  QPalette palette = control->palette();
  if (IsButton(p.control)) {
    SetColour(palette, QPalette::Button, p.style->background);
    SetColour(palette, QPalette::ButtonText, p.style->text);
  } else {
    SetColour(palette, QPalette::Window, p.style->background);
    SetColour(palette, QPalette::WindowText, p.style->text);
  }
  control->setPalette(palette);
}

Qt::Alignment HorizontalAlignment(PanelAlign align) {
  switch (align) {
    case PanelAlign::Left:
      return Qt::AlignLeft;
    case PanelAlign::Centre:
      return Qt::AlignHCenter;
    case PanelAlign::Right:
      return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

template <std::size_t N, typename T>
T* At(const std::array<T*, N>& controls, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return nullptr;
  return controls[static_cast<std::size_t>(index)];
}

}  // namespace

BettingPanel::BettingPanel(QWidget* parent) : QWidget(parent, Qt::Window) {
  // A title bar with a close button and a thin frame that cannot be dragged
  // to another size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("BET"));
  // Its icon is the program's, given once the panel is on the screen.
  setFixedSize(kClientSize);
  new CentredOnFirstShow(*this);

  for (const PanelPlacement& placement : BettingPanelLayout())
    Register(placement, CreateControl(placement));
  ConnectButtons();
  SetTabOrder();
  Retranslate();
  KeepCaptionsWhole(*this);
}

QWidget* BettingPanel::CreateControl(const PanelPlacement& p) {
  const QString caption = QString::fromUtf8(p.caption);
  QWidget* control = nullptr;
  if (IsButton(p.control)) {
    control = new PanelButton(caption, this);  // Qt centres a button's caption
  } else {
    auto* label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);  // captions are never markup
    label->setAlignment(Qt::AlignTop | HorizontalAlignment(p.style->align));
    label->setAutoFillBackground(true);  // opaque: the whole rectangle in its colour
    label->setBackgroundRole(QPalette::Window);
    label->setForegroundRole(QPalette::WindowText);
    control = label;
  }
  control->setGeometry(PixelRect(p));
  control->setFont(PanelFont(p.style->points, p.style->bold));
  ApplyColours(control, p);
  controls_.push_back({&p, control});
  return control;
}

void BettingPanel::Register(const PanelPlacement& p, QWidget* control) {
  const auto index = static_cast<std::size_t>(p.index);
  auto* button = qobject_cast<QPushButton*>(control);
  auto* label = qobject_cast<QLabel*>(control);
  switch (p.control) {
    case PanelControl::BetButton:
      betButtons_.at(index) = button;
      break;
    case PanelControl::StartButton:
      startButton_ = button;
      break;
    case PanelControl::QuitButton:
      quitButton_ = button;
      break;
    case PanelControl::ResetButton:
      resetButton_ = button;
      break;
    case PanelControl::BetName:
      betNameLabels_.at(index) = label;
      break;
    case PanelControl::WinName:
      winNameLabels_.at(index) = label;
      break;
    case PanelControl::PairName:
      pairNameLabels_.at(index) = label;
      break;
    case PanelControl::Odds:
      oddsLabels_.at(index) = label;
      break;
    case PanelControl::CreditHeading:
      creditHeading_ = label;
      break;
    case PanelControl::Credit:
      creditLabel_ = label;
      break;
    case PanelControl::BetHeading:
      betHeading_ = label;
      break;
    case PanelControl::OddsHeading:
      oddsHeading_ = label;
      break;
  }
}

void BettingPanel::ConnectButtons() {
  for (int slot = 0; slot < static_cast<int>(betButtons_.size()); ++slot) {
    if (!IsBetSlot(slot)) continue;
    connect(BetButton(slot), &QPushButton::clicked, this,
            [this, slot] { emit stakeClicked(slot); });
  }
  connect(resetButton_, &QPushButton::clicked, this, &BettingPanel::resetClicked);
  connect(startButton_, &QPushButton::clicked, this, &BettingPanel::startClicked);
  connect(quitButton_, &QPushButton::clicked, this, &BettingPanel::quitClicked);
}

// Tab walks the bet grid from pair 6-7 back to win 1, then start, quit and
// RESET, and round again.
void BettingPanel::SetTabOrder() {
  std::vector<QWidget*> order;
  for (int slot = kLastBetSlot; slot >= 0; --slot)
    if (IsBetSlot(slot)) order.push_back(BetButton(slot));
  order.push_back(startButton_);
  order.push_back(quitButton_);
  order.push_back(resetButton_);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void BettingPanel::SetOddsLabel(int oddsSlot, const std::string& text) {
  if (QLabel* label = OddsLabel(oddsSlot)) {
    label->setText(QString::fromStdString(text));
    DescribeOdds(*this, oddsSlot);
    DescribeBet(*this, BetSlotOfOddsSlot(oddsSlot));
  }
}

void BettingPanel::SetCreditLabel(const std::string& text) {
  creditLabel_->setText(QString::fromStdString(text));
  DescribeCredit(*creditLabel_);
}

void BettingPanel::SetBetCaption(int betSlot, const std::string& text) {
  if (QPushButton* button = BetButton(betSlot)) {
    button->setText(QString::fromStdString(text));
    DescribeBet(*this, betSlot);
  }
}

void BettingPanel::SetStartCaption(int raceNumber, StartCaptionSpacing spacing) {
  startRace_ = raceNumber;
  startSpacing_ = spacing;
  ShowStartCaption();
}

void BettingPanel::ShowStartCaption() {
  if (startRace_ == 0) return;
  if (CurrentLanguage() == ShownLanguage::English) {
    startButton_->setText(tr("Race %1 start").arg(startRace_));
  } else {
    // The game's own caption, spaced as it always was: one more space on
    // each side of the number from the second card on.
    const bool first = startSpacing_ == StartCaptionSpacing::FirstCard;
    startButton_->setText(
        QString::fromUtf8(first ? "第 " : "第  ") + QString::fromStdString(SignedText(startRace_)) +
        QString::fromUtf8(first ? " レース\u3000スタート" : "  レース\u3000スタート"));
  }
  DescribeStartButton(*startButton_, startRace_);
}

void BettingPanel::Retranslate() {
  for (const auto& [placement, control] : controls_) {
    if (placement->control != PanelControl::QuitButton) continue;
    quitButton_->setText(CurrentLanguage() == ShownLanguage::English
                             ? tr("Quit")
                             : QString::fromUtf8(placement->caption));
  }
  DescribePanelForAccessibility(*this);
  ShowStartCaption();
}

void BettingPanel::SetStartEnabled(bool enabled) {
  startButton_->setEnabled(enabled);
  // Disabling the start button passed the focus on to the quit button; left
  // there, the Space a keyboard player presses to go on would end the game.
  if (enabled) startButton_->setFocus(Qt::OtherFocusReason);
}

QPushButton* BettingPanel::BetButton(int betSlot) const {
  return At(betButtons_, betSlot);
}
QLabel* BettingPanel::BetNameLabel(int betSlot) const {
  return At(betNameLabels_, betSlot);
}
QLabel* BettingPanel::WinNameLabel(int index) const {
  return At(winNameLabels_, index);
}
QLabel* BettingPanel::PairNameLabel(int index) const {
  return At(pairNameLabels_, index);
}
QLabel* BettingPanel::OddsLabel(int oddsSlot) const {
  return At(oddsLabels_, oddsSlot);
}

void BettingPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (!shownBefore_) {
    shownBefore_ = true;
    BetButton(kLastBetSlot)->setFocus(Qt::OtherFocusReason);
  }
  emit shown();
}

void BettingPanel::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  emit moved();
}

void BettingPanel::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void BettingPanel::paintEvent(QPaintEvent* event) {
  // The navy ground is painted rather than set in the palette, which every
  // button would inherit.
  QPainter painter(this);
  // What a repaint shows of the ground is the panel less its many opaque
  // controls: hundreds of rectangles. Filled in one go, the toolkit would
  // first lay out spans for every rectangle on every row of them, a buffer
  // of megabytes at each showing of the panel; filled a rectangle at a
  // time, each is a plain fill. At a fractional density each rectangle's
  // edges would be rounded on its own, so there the ground is one fill.
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio)) {
    painter.fillRect(rect(), kNavy);
  } else {
    for (const QRect& area : event->region()) {
      painter.setClipRect(area);
      painter.fillRect(area, kNavy);
    }
  }
  if (!painted_) {
    painted_ = true;
    emit firstPainted();
  }
}

void BettingPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Labels in system colours follow a change of the desktop's scheme; the
  // panel hears of it as a change of its own inherited palette.
  if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
    for (const auto& [placement, control] : controls_) ApplyColours(control, *placement);
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    emit languageChanged();
  }
}

}  // namespace galop
