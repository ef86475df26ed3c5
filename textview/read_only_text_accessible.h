#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

// The attributes of a text that has none of its own, as a screen reader asks for them at any
// offset: none, in one run from the text's start to its end. (An empty run at the offset makes
// Orca read every line up to it, a character short.)
QString WholeTextRun(int characterCount, int* start, int* end);

// A read-only text view as a screen reader meets it: a widget with a text interface (which the
// subclass implements) whose state says its text is read and selected, never typed, and whose
// text has no attributes of its own.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString attributes(int offset, int* start, int* end) const override;
};
