#pragma once

#include <QString>

// The folders the file dialogs start in, remembered across runs in the user's settings.

// The folder the open dialog starts in: the last report's, if it still exists; otherwise the
// user's documents folder, or the home folder where there is none.
[[nodiscard]] QString ReportStartFolder();

// Remembers the folder of a report just opened.
void RememberReportFolder(const QString& reportPath);

// The folder the save dialog starts in: the last one saved to, if it still exists; otherwise
// the folder of the report shown.
[[nodiscard]] QString SaveStartFolder(const QString& reportPath);

// Remembers the folder of a result just saved.
void RememberSaveFolder(const QString& savedPath);
