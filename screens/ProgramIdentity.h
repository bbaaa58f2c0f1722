#pragma once

#include <QString>

namespace galop {

// The program's name, version (from the build) and desktop entry, set on
// the application before anything reads them, even before the application
// object exists.
void SetProgramIdentity();

// Where a player reports a problem.
inline const QString kReportProblemsAt = QStringLiteral("https://galop.example.org/issues");

}  // namespace galop
