// SPDX-License-Identifier: MIT
#include "QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace galop {

namespace {

// The handler may only write: a byte on this pair wakes the event loop.
int wakePair[2] = {-1, -1};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakePair[0], &byte, 1);
  errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakePair) != 0) return;
  for (int fd : wakePair) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  notifier_ = std::make_unique<QSocketNotifier>(wakePair[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(wakePair[1], bytes, sizeof bytes) > 0) {
    }
    emit received();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  // From here on a signal ends the program as it would any other.
  for (int signal : kSignals) std::signal(signal, SIG_DFL);
  notifier_.reset();
  for (int& fd : wakePair) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace galop
