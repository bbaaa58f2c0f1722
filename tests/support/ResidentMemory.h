// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>

namespace galop::test {

// This process's resident memory in kB (VmRSS of /proc/self/status); -1 when
// the system does not tell.
inline long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmRSS:")) continue;
    bool ok = false;
    const long kb = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
    return ok ? kb : -1;
  }
  return -1;
}

}  // namespace galop::test
