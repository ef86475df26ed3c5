#pragma once

class QDialog;

namespace Vcl {

// Once `dialog` closes, however it closes, the window it belongs to is made the active window
// again. Qt leaves no window active when a modal dialog closes on Enter, and a screen reader
// ignores the events of a window that is not active, even one with the keyboard: a report
// opened by typing its path in the Open dialog was not heard at all.
void ReactivateOwnerOnClose(QDialog& dialog);

}  // namespace Vcl
