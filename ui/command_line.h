#pragma once

#include <QStringList>

class TForm1;

// The window's command line, `zqv2grid [REPORT]`: --help and --version are answered on
// standard output and end the program; a REPORT is converted once the window shows, as if it
// had been picked in the dialog (a failure shows in the error box as usual). Of several
// REPORTs the first is converted, and the status bar says how many were left out, as when
// they are dropped onto the window.
void ReadCommandLine(const QStringList& arguments, TForm1& form);
