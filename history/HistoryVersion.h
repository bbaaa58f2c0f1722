// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace galop {

// The schema version this program writes.
inline constexpr int kHistorySchemaVersion = 5;
// The game's mark in the file's header (SQLite's application_id): "GALP".
inline constexpr qint32 kHistoryMark = 0x47414C50;

}  // namespace galop
