#pragma once

// A context menu's entry as screen readers meet it: a menu item named by its caption, pressed by
// its action, whose key binding names its shortcut as Orca reads it (AcceleratorBinding): "Save
// result as... Ctrl+S".
// Installed once; it answers for the actions of menus shown with ExecContextMenu.
void InstallMenuEntryAccessibility();
