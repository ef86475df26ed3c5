#pragma once

// A context menu's entry as screen readers meet it: a menu item named by its caption, pressed by
// its action, whose key binding names its shortcut as the accelerator, in the form
// "mnemonic;path;accelerator" that Orca reads ("Save result as... Ctrl+S"). Qt's own gives the
// shortcut alone, which Orca takes for a mnemonic and keeps silent.
// Installed once; it answers for the actions of menus shown with ExecContextMenu.
void InstallMenuEntryAccessibility();
