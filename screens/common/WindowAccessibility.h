// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace galop {

// The game's windows are plain widgets, which the toolkit offers a screen
// reader as fillers; installed once at the start, this offers them as the
// frames they are. It also leaves out of each window's accessible children
// the controls marked below.
void InstallWindowAccessibility();

// A window that tells the player something as it appears, without taking
// the focus (the first start's tip): offered as a notification, which a
// screen reader reads out when it shows. Call before the window first shows.
void AnnounceWhenShown(QWidget& window);

// A control whose name is news each time it changes (the race told as it
// runs): offered as a status bar, a role whose name changes a screen reader
// speaks when it has the focus (a label's it takes for noise). Call before
// the control is first shown.
void OfferAsStatus(QWidget& control);

// A caption whose words the name of the control beside it already says (the
// panel's "1..x" above a bet button), or a drawn separator: left out of what
// a screen reader walks through. Nothing changes on the screen.
void LeaveOutOfAccessibility(QWidget& control);

}  // namespace galop
