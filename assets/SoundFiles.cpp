// SPDX-License-Identifier: MIT
#include "SoundFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace galop {

QStringList SoundSearchFolders() {
  QStringList folders{QDir::currentPath()};
  // The desktop's data folders (XDG_DATA_HOME, then XDG_DATA_DIRS): the
  // player's own, then /usr/local/share and /usr/share. Named "galop" rather
  // than taken from the application's name, which tests set otherwise.
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << QDir(data).filePath(QStringLiteral("galop"));
  // A build that is not installed keeps its sounds beside the program. Its
  // folder is only known once the application object exists.
  if (QCoreApplication::instance() != nullptr) folders << QCoreApplication::applicationDirPath();
  return folders;
}

QString FindSoundFile(const QString& name, const QStringList& folders) {
  if (name.isEmpty()) return {};
  for (const QString& folder : folders) {
    const QFileInfo candidate(QDir(folder), name);
    // isFile() is false for directories, pipes and devices: opening a pipe
    // would block the game until something wrote to it.
    if (candidate.isFile()) return candidate.absoluteFilePath();
  }
  return {};
}

QString FindSoundFile(const QString& name) {
  return FindSoundFile(name, SoundSearchFolders());
}

}  // namespace galop
