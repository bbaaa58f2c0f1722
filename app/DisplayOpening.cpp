// SPDX-License-Identifier: MIT
#include "DisplayOpening.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace galop {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

// What Qt says while the display is being opened: held back, so that a
// display that cannot be opened is told in one line, and handed on as it
// was once it opened.
QtMessageHandler previousHandler = nullptr;
QByteArray noDisplayLine;
QList<HeldMessage>* heldMessages = nullptr;

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt gives up only on the windowing plug-in here; it would abort next.
    std::fputs(noDisplayLine.constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages->append({type, QString::fromUtf8(context.category), text});
}

// A held message handed to whoever took Qt's messages before: Qt's own
// handler, which a program that installs none has, writes each one on a
// line of standard error in Qt's format.
void HandOn(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previousHandler != nullptr) {
    previousHandler(type, context, text);
    return;
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  std::fflush(stderr);
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const QString& noDisplay) {
  noDisplayLine = noDisplay.toLocal8Bit();
  QList<HeldMessage> held;
  heldMessages = &held;
  previousHandler = qInstallMessageHandler(HoldWhileOpening);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previousHandler);
  heldMessages = nullptr;
  for (const HeldMessage& m : held) {
    const QByteArray category = m.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    HandOn(m.type, context, m.text);
  }
  return app;
}

}  // namespace galop
