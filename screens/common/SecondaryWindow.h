// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>

class QWidget;

namespace galop {

// What every window around the two screens does as a desktop window should:
// Ctrl+W closes it (and Escape too, where `escapeCloses`), and its size and
// place are kept from one run to the next under `name`. The first time, it
// is sized to fit the screen's free area and centred on it, or, without
// `centred`, placed by the caller.
class SecondaryWindow : public QObject {
 public:
  SecondaryWindow(QWidget& window, const QString& name, bool escapeCloses, bool centred = true);

  // True once a kept size and place were given back to the window.
  bool Restored() const { return restored_; }

  // Where the places are kept.
  static QString FilePath();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();
  void Save();

  QWidget& window_;
  QString key_;
  bool shownOnce_ = false;
  bool restored_ = false;
  QTimer saveSoon_;
};

// The file beside the player's settings that keeps the windows' places and
// what the game has shown once.
QSettings WindowSettings();

// The size that fits `wanted` with a window manager's frame on the free area
// of the window's screen.
QSize FittingOnScreen(const QWidget& window, QSize wanted);

}  // namespace galop
