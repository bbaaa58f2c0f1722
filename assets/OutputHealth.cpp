// SPDX-License-Identifier: MIT
#include "OutputHealth.h"

#include <utility>

#include "LogCategories.h"

namespace galop {

void OutputHealth::Up() {
  everUp_ = true;
  if (std::exchange(lost_, false))
    qCInfo(lcSound).noquote() << "the audio output is back; the sound plays again from the "
                                 "next race";
}

bool OutputHealth::Lost() {
  if (std::exchange(lost_, true)) return false;
  if (everUp_)
    qCWarning(lcSound).noquote() << "the audio output was lost; the game plays on without "
                                    "sound and picks it up again when it comes back";
  return true;
}

}  // namespace galop
