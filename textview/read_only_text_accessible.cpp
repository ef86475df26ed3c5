/*
 * Adds the text interface to a widget's accessible interface and gives the state and attribute
 * answers that its read-only text views share.
 */
#include "textview/read_only_text_accessible.h"

void* ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast yields the address of the text base, which a plain `this` would miss.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString WholeTextRun(int characterCount, int* start, int* end) {
  *start = 0;
  *end = characterCount;
  return {};
}

QString ReadOnlyTextAccessible::attributes(int, int* start, int* end) const {
  return WholeTextRun(characterCount(), start, end);
}

QAccessible::State ReadOnlyTextAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}
