#include "textview/context_menu.h"

#include <QAccessible>
#include <QAction>

void ExecContextMenu(QMenu& menu, const QPoint& at) {
  menu.exec(at);
  for (QAction* action : menu.actions()) {
    if (QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(action)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(entry));
    }
  }
}
