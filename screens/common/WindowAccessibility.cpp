// SPDX-License-Identifier: MIT
#include "WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QWidget>

namespace galop {

namespace {

constexpr const char* kNotRead = "galopNotRead";
constexpr const char* kAnnounced = "galopAnnounced";
constexpr const char* kStatus = "galopStatus";

// The window's own children a screen reader walks: what the toolkit offers,
// less the marked ones.
QList<QWidget*> ReadChildren(const QWidget& window) {
  QList<QWidget*> read;
  for (QObject* child : window.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || qobject_cast<QMenu*>(widget) != nullptr ||
        widget->property(kNotRead).toBool())
      continue;
    read.append(widget);
  }
  return read;
}

class FrameAccessible : public QAccessibleWidget {
 public:
  FrameAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

  int childCount() const override { return static_cast<int>(ReadChildren(*widget()).size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> read = ReadChildren(*widget());
    if (index < 0 || index >= read.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(read.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(
        ReadChildren(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }
};

// A window whose class comes straight from QWidget; dialogs, main windows
// and menus have their own accessible kinds.
bool IsPlainWindow(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow()) return false;
  const QMetaObject* kind = widget->metaObject();
  while (kind != nullptr && kind->className()[0] != 'Q') kind = kind->superClass();
  return kind == &QWidget::staticMetaObject;
}

QAccessibleInterface* FrameOf(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->property(kStatus).toBool())
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (widget != nullptr && widget->isWindow() && widget->property(kAnnounced).toBool())
    return new FrameAccessible(widget, QAccessible::Notification);
  return IsPlainWindow(object)
             ? new FrameAccessible(static_cast<QWidget*>(object), QAccessible::Window)
             : nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(FrameOf);
    return true;
  }();
  (void)installed;
}

void AnnounceWhenShown(QWidget& window) {
  window.setProperty(kAnnounced, true);
}

void OfferAsStatus(QWidget& control) {
  control.setProperty(kStatus, true);
}

void LeaveOutOfAccessibility(QWidget& control) {
  control.setProperty(kNotRead, true);
}

}  // namespace galop
