// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "DrawingUnits.h"

namespace galop {

// Where a colour comes from: a fixed RGB value, or one of the desktop's
// system colours, which follow its colour scheme.
enum class SystemColour { None, ButtonFace, ButtonText, ButtonShadow, MenuText };

struct PanelColour {
  SystemColour system;
  int red, green, blue;  // used when system is None
};

enum class PanelAlign { Left, Centre, Right };

// What all members of a control array (or a single control) share.
struct PanelStyle {
  double points;  // font size in points
  bool bold;
  PanelColour background;
  PanelColour text;
  PanelAlign align;
};

// What a control of the betting panel is there for.
enum class PanelControl {
  BetButton,      // one per bet, in the grid
  StartButton,    // the yellow race start
  QuitButton,     // the yellow quit
  ResetButton,    // RESET
  BetName,        // a bet's name above its button
  WinName,        // a win bet's name in the odds table
  PairName,       // a pair's name in the odds table, or a filler rule
  Odds,           // the odds of a bet in the odds table
  CreditHeading,  // "CREDIT"
  Credit,         // the credit
  BetHeading,     // "BET"
  OddsHeading,    // "ODDS"
};

constexpr bool IsButton(PanelControl control) {
  return control == PanelControl::BetButton || control == PanelControl::StartButton ||
         control == PanelControl::QuitButton || control == PanelControl::ResetButton;
}

// One control of the betting panel. Position and size in drawing units from
// the client area's top left corner; index 0 for single controls.
struct PanelPlacement {
  PanelControl control;
  int index;
  int left, top, width, height;
  const PanelStyle* style;
  const char* caption;  // UTF-8, the caption at creation
};

// Every control of the betting panel in creation order: where two labels
// overlap, the later one lies on top.
std::span<const PanelPlacement> BettingPanelLayout();

// Pixels from the panel's left edge to where the bets begin: left of it lie
// the odds of the card, which a window beside the panel must leave in view.
int PanelOddsSideWidth();

}  // namespace galop
