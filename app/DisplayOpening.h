// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <memory>

namespace galop {

// Makes the application object, which opens the display. Where there is no
// display to open (none set, or a windowing plug-in that does not exist or
// does not start), the program says `noDisplay` on stderr and ends with
// status 1, instead of Qt's own abort and its advice to reinstall.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const QString& noDisplay);

}  // namespace galop
