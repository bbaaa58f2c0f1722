// SPDX-License-Identifier: MIT
#include <QApplication>

#include "LabelWindow.h"
#include "PanelFont.h"

// The yardstick of the game's startup time and memory, since the panel is
// text: a window with one label, and nothing else. Stays until killed.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  galop::bench::LabelWindow window;
  window.show();
  return QApplication::exec();
}
