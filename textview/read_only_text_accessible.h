#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

// A read-only text view as a screen reader meets it: a widget with a text interface (which the
// subclass implements) whose state says its text is read and selected, never typed.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
};
