#pragma once

#include <QKeySequence>
#include <QStringList>

// A control's key binding as screen readers read it, "mnemonic;path;accelerator" (the form Orca
// reads), with `shortcut` as the accelerator; none for no shortcut. Qt's own accessibles give the
// shortcut alone, which Orca takes for a mnemonic and keeps silent.
[[nodiscard]] inline QStringList AcceleratorBinding(const QKeySequence& shortcut) {
  if (shortcut.isEmpty()) return {};
  return {";;" + shortcut.toString(QKeySequence::PortableText)};
}
