#pragma once

#include <QMenu>
#include <QPoint>

// Shows a context menu at `at` (global) until it closes. A screen reader meets each entry
// through an interface Qt keeps per action; an action that outlives the menu (a window's
// shared command) would keep an entry bound to the closed menu, and the next menu would read
// as empty there. So the entries' interfaces go when the menu closes.
void ExecContextMenu(QMenu& menu, const QPoint& at);
