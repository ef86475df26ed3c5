#pragma once

#include <QAccessibleInterface>
#include <QString>

// An accessible part with no children and a text nobody sets from outside: a line or cell of a
// chart, an entry of a menu. What every such part answers alike is answered here.
class LeafAccessible : public QAccessibleInterface {
 public:
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
};
