#pragma once

#include <QString>
#include <QStringList>

namespace galop {

// Where the game looks for a sound given by bare name, in order: the
// working directory, the folder of the program, the data folder beside the
// program's folder (share/galop next to bin), the installed data folder.
QStringList SoundSearchFolders();

// The path of the regular file `name` in the first of `folders` that holds
// one; empty when none does. A directory or a device of that name is not a
// sound file and is passed over.
QString FindSoundFile(const QString& name, const QStringList& folders);
QString FindSoundFile(const QString& name);

}  // namespace galop
