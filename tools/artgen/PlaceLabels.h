// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace galop::artgen {

// The 800 x 50 place-label strip: cells of 100 x 50 reading 1着 to 8着 in
// yellow on black, 16-colour palette.
QImage DrawPlaceLabels();

// The same strip in English, cell for cell: 1st to 8th.
QImage DrawEnglishPlaceLabels();

}  // namespace galop::artgen
