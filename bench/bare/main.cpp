#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

// The least a Qt Widgets program does to show a window: the yardstick of the
// game's startup time and memory. Prints "panel shown" once the window has
// painted, as the game does under GALOP_AUTOPLAY, and stays until killed.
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
  Window window;
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
