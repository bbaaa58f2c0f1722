#include "SoundFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace galop {

QStringList SoundSearchFolders() {
  QStringList folders{QDir::currentPath()};
  // The program's folder is only known once the application object exists.
  if (QCoreApplication::instance() != nullptr) {
    const QString programDir = QCoreApplication::applicationDirPath();
    // An installed tree moved elsewhere (an unpacked package, another
    // prefix) keeps its data folder beside the program's bin folder.
    folders << programDir << QDir::cleanPath(programDir + QStringLiteral("/../share/galop"));
  }
  folders << QStringLiteral(GALOP_DATA_DIR);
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
