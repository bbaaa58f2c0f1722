// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace galop::test {

// Why the setup left a Debian package out, as scripts/setup-deps.sh wrote it
// in .setup-deps/left-out ("package: reason" a line), or an empty string.
inline QString WhyLeftOut(const QString& package) {
  QFile file(qEnvironmentVariable("GALOP_SOURCE_DIR") + QStringLiteral("/.setup-deps/left-out"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  const QString prefix = package + QStringLiteral(": ");
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  }
  return {};
}

// "Debian package pulseaudio", and where the setup left it out, why:
// "Debian package pulseaudio: installing pulseaudio would remove pipewire-audio".
inline QString DebianPackage(const QString& package) {
  const QString why = WhyLeftOut(package);
  return QStringLiteral("Debian package ") + package +
         (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
}

// Which of these programs (each with the Debian package that brings it) are
// not installed, in one line, each as "program (DebianPackage(package))";
// empty when all are there.
inline QString MissingPrograms(const std::vector<std::pair<const char*, const char*>>& needed) {
  QStringList missing;
  for (const auto& [program, package] : needed)
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
      missing << QStringLiteral("%1 (%2)").arg(QLatin1String(program),
                                               DebianPackage(QString::fromLatin1(package)));
  return missing.join(QStringLiteral(", "));
}

}  // namespace galop::test
