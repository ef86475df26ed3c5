#pragma once

#include "core/tables/table_set.h"
#include "core/text/working_lines.h"

// The whole conversion on a working line list, as the window runs it: the report's lines are
// cleaned and converted in place, and end up replaced by the result text.
namespace zqv {

// Turns the lines of a report into the result text, in place: drops the noise and the
// preamble, collects every header's value into `tables`, then replaces the lines with the 63
// result lines. Throws ConversionError (carrying the report line it arose on) for a malformed
// header or a cell outside its table; the lines are then left cleaned but unconverted.
void ConvertReport(WorkingLines& lines, TableSet& tables);

// Appends the 63 lines of the result text of `tables`.
void WriteResult(const TableSet& tables, WorkingLines& lines);

}  // namespace zqv
