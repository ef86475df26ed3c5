#pragma once

#include <QString>

// The folder the open dialog starts in: the last report's, remembered across runs in the
// user's settings.

// The folder of the last report opened, if it still exists; otherwise the user's documents
// folder, or the home folder where there is none.
[[nodiscard]] QString ReportStartFolder();

// Remembers the folder of a report just opened.
void RememberReportFolder(const QString& reportPath);
