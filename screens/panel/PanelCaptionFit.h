// SPDX-License-Identifier: MIT
#pragma once

class QLabel;

namespace galop {

class BettingPanel;

// The panel's fixed layout was drawn for a face that the Japanese Gothic
// stand-ins are a little wider than. So that no caption loses its edges, the
// odds, which reach a few pixels into the next pair name, lie on top of it,
// and a fixed caption too wide for the part of its label left in view is set
// a few per cent narrower (the pair names are right-aligned, so they give up
// only their left end). The filler dashes are meant to run edge to edge and
// are left alone.
void KeepCaptionsWhole(BettingPanel& panel);

// Narrows the label's font, keeping its size and height, until its caption
// fits `room` pixels (the label's width by default); no change when it fits
// already.
void NarrowToFit(QLabel& label, int room);
void NarrowToFit(QLabel& label);

}  // namespace galop
