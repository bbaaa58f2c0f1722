// SPDX-License-Identifier: MIT
#include "PanelCaptionFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "BetSlots.h"
#include "BettingPanel.h"

namespace galop {

namespace {

constexpr int kNarrowest = 80;  // per cent of the normal width; past this it reads cramped

}  // namespace

void NarrowToFit(QLabel& label, int room) {
  QFont font = label.font();
  for (int stretch = 100; stretch >= kNarrowest; stretch -= 2) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(label.text()) <= room) break;
  }
  if (font.stretch() != QFont::Unstretched) label.setFont(font);
}

void NarrowToFit(QLabel& label) {
  NarrowToFit(label, label.width());
}

// The width a right-aligned pair name keeps clear of the odds labels that
// lie over its left end.
int UncoveredWidth(BettingPanel& panel, QLabel& name) {
  int coveredTo = name.x();
  for (int slot = 0; slot < kOddsLabels; ++slot) {
    const QRect over = panel.OddsLabel(slot)->geometry() & name.geometry();
    if (!over.isEmpty() && over.left() == name.x())
      coveredTo = std::max(coveredTo, over.right() + 1);
  }
  return name.geometry().right() + 1 - coveredTo;
}

void KeepCaptionsWhole(BettingPanel& panel) {
  for (int slot = 0; slot < kOddsLabels; ++slot) panel.OddsLabel(slot)->raise();
  for (int index = 0; index < kPairCount; ++index) {  // not the fillers
    QLabel& name = *panel.PairNameLabel(index);
    NarrowToFit(name, UncoveredWidth(panel, name));
  }
  for (int index = 0; index < kHorses; ++index) NarrowToFit(*panel.WinNameLabel(index));
  for (int slot = 0; slot < kBetSlots; ++slot)
    if (QLabel* name = panel.BetNameLabel(slot)) NarrowToFit(*name);
  for (QLabel* heading : {panel.CreditHeading(), panel.BetHeading(), panel.OddsHeading()})
    NarrowToFit(*heading);
}

}  // namespace galop
