/*
 * Runs the menu until it closes, then deletes the accessible interface of every action in it, as
 * the actions may live on.
 */
#include "textview/context_menu.h"

#include <QAccessible>
#include <QAction>

#include "textview/menu_entry_accessible.h"

void ExecContextMenu(QMenu& menu, const QPoint& at) {
  InstallMenuEntryAccessibility();
  menu.exec(at);
  for (QAction* action : menu.actions()) {
    if (QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(action)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(entry));
    }
  }
}
