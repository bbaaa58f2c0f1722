// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include "HistoryVersion.h"

namespace galop {

// What an SQLite file holds, found without writing to it.
enum class SchemaKind {
  Empty,    // no tables yet: a new history
  Ours,     // a history of this version or an older one: marked as ours, or
            // from before the mark with the very tables the game made then
  Newer,    // a history of a later version, which this program must not touch
  Foreign,  // another program's database, or one not marked as ours
};
struct SchemaFound {
  SchemaKind kind = SchemaKind::Empty;
  int version = 0;
  QSqlError error;  // valid when the file could not be read
};
SchemaFound InspectSchema(const QSqlDatabase& db);

// Takes an empty history or one of an older version to this program's, in
// the caller's write transaction. The running figures an older history lacks
// are worked out by replaying its races in the order they were kept, by the
// same rules a race is written with.
QSqlError UpgradeSchema(const QSqlDatabase& db, int fromVersion);

}  // namespace galop
