#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "PanelFont.h"

// The least a Qt Widgets program does to show a window of Japanese text: one
// label in the betting panel's face. The yardstick of the game's startup time
// and memory, since the panel is text. Prints "panel shown" once the window
// has painted, as the game does under GALOP_AUTOPLAY, and stays until killed.
class Window : public QWidget {
 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      std::puts("panel shown");
      std::fflush(stdout);
    }
    return handled;
  }

 private:
  bool painted_ = false;
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  Window window;
  auto* label = new QLabel(QStringLiteral("レースをやめる"), &window);
  label->setFont(galop::PanelFont(14.25, true));
  (new QVBoxLayout(&window))->addWidget(label);
  window.resize(861, 674);
  window.show();
  return QApplication::exec();
}
