// SPDX-License-Identifier: MIT
#include "RealtimeThread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace galop {

namespace {

// Below the sound server's own threads (PulseAudio's and PipeWire's run at
// 5 and above), above everything that is not realtime.
constexpr int kPriority = 3;

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

bool SetRoundRobin(pthread_t thread) {
  sched_param param{};
  param.sched_priority = kPriority;
  // A child process starts at normal priority again.
  return pthread_setschedparam(thread, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

QDBusMessage RealtimeKitProperty(const QDBusConnection& bus, const QString& name) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kService << name;
  return bus.call(get, QDBus::Block, 2000);
}

qlonglong PropertyNumber(const QDBusMessage& reply, qlonglong fallback) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return fallback;
  bool ok = false;
  const qlonglong value =
      reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong(&ok);
  return ok ? value : fallback;
}

// RealtimeKit grants realtime only to a process that bounds how long a
// realtime thread may run without sleeping; the feed sleeps at every
// request, far below any such bound.
QString AskRealtimeKit() {
  const QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return QStringLiteral("no system bus to reach RealtimeKit");
  const qlonglong maxPriority =
      PropertyNumber(RealtimeKitProperty(bus, QStringLiteral("MaxRealtimePriority")), 0);
  if (maxPriority < 1) return QStringLiteral("RealtimeKit does not answer");
  const qlonglong maxRunUs =
      PropertyNumber(RealtimeKitProperty(bus, QStringLiteral("RTTimeUSecMax")), 200000);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(maxRunUs);
  if (setrlimit(RLIMIT_RTTIME, &limit) != 0)
    return QStringLiteral("cannot bound the realtime run time (%1)")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
  QDBusMessage make = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                     QStringLiteral("MakeThreadRealtime"));
  make << static_cast<qulonglong>(gettid())
       << static_cast<uint>(std::min<qlonglong>(kPriority, maxPriority));
  const QDBusMessage reply = bus.call(make, QDBus::Block, 2000);
  if (reply.type() == QDBusMessage::ErrorMessage)
    return QStringLiteral("RealtimeKit refused: %1").arg(reply.errorMessage());
  return {};
}

}  // namespace

QString MakeThisThreadRealtime() {
  if (SetRoundRobin(pthread_self())) return {};
  return AskRealtimeKit();
}

}  // namespace galop
