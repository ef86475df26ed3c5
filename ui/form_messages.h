#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The main window's own texts for what went wrong, beside the messages the core gives.

// The error box's detail for a report larger than the window opens.
[[nodiscard]] QString LargerReports();

// The error box's detail for a report that does not convert: "In NAME, line N:" and the line,
// shortened to 80 characters.
[[nodiscard]] QString WhereItBroke(const QString& name, std::size_t sourceLine,
                                   const QString& line);

// The status bar's report panel: the report that could not be read, the line where one broke,
// and the dropped files left out.
[[nodiscard]] QString CannotBeRead(const QString& name);
[[nodiscard]] QString BrokeAtLine(const QString& name, std::size_t sourceLine);
[[nodiscard]] QString LeftOut(qsizetype files);

// A save that failed: "Cannot write file "NAME". <reason>", the name in the window's 8-bit
// encoding as every message has it.
[[nodiscard]] std::string CannotWriteFile(const QString& name, std::string_view reason);
