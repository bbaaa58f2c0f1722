// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace galop {

// What a logout, `kill` or Ctrl+C in the terminal sends (SIGTERM, SIGHUP,
// SIGINT), heard on the user-interface thread: the game ends as its quit
// button ends it, its races kept, instead of at once.
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 signals:
  void received();

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace galop
