// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace galop {

// Where the game looks for a sound given by bare name, in order: the
// working directory, the "galop" folder of each of the desktop's data
// folders (where an installed game keeps them), and the program's own folder
// (where a build that is not installed keeps them).
QStringList SoundSearchFolders();

// The path of the regular file `name` in the first of `folders` that holds
// one; empty when none does. A directory or a device of that name is not a
// sound file and is passed over.
QString FindSoundFile(const QString& name, const QStringList& folders);
QString FindSoundFile(const QString& name);

}  // namespace galop
