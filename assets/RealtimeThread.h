// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace galop {

// Raises the calling thread to a low realtime priority, as the desktop's
// sound clients do for the thread that feeds the server, so that a machine
// busy on every core still wakes it in time: directly where the system
// allows it, else through the desktop's RealtimeKit. Returns an empty
// string when it did, or why it could not; the thread then runs on as it
// was.
QString MakeThisThreadRealtime();

}  // namespace galop
