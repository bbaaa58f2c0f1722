// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "PanelFont.h"

namespace galop::bench {

// The least a Qt Widgets program does to show a window of Japanese text: one
// label in the betting panel's face, at the panel's size. Prints "panel
// shown" once it has painted, as the driven game does under GALOP_AUTOPLAY,
// then runs `afterPaint`.
class LabelWindow : public QWidget {
 public:
  explicit LabelWindow(std::function<void()> afterPaint = {}) : afterPaint_(std::move(afterPaint)) {
    auto* label = new QLabel(QStringLiteral("レースをやめる"), this);
    label->setFont(PanelFont(14.25, true));
    (new QVBoxLayout(this))->addWidget(label);
    resize(861, 674);
  }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      std::puts("panel shown");
      std::fflush(stdout);
      if (afterPaint_) afterPaint_();
    }
    return handled;
  }

 private:
  std::function<void()> afterPaint_;
  bool painted_ = false;
};

}  // namespace galop::bench
