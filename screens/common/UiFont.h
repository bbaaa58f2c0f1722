// SPDX-License-Identifier: MIT
#pragma once

namespace galop {

// Menus, tables, tooltips and the windows around the two screens keep the
// desktop's face, with a proportional Japanese face behind it for kana and
// kanji: what the system picks for Japanese by itself is often fixed-width.
// The two screens name their own fonts and are left as they are. Call once
// the application exists.
void UseProportionalJapaneseUiFont();

}  // namespace galop
