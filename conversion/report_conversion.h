#pragma once

#include "conversion/report_data.h"

namespace zqv {

// Turns the lines of a report into the result text, in place: drops the noise and the
// preamble, collects every header's value into `tables`, then replaces the lines with the 63
// result lines. Throws ConversionError (carrying the report line it arose on) for a malformed
// header or a cell outside its table; the lines are then left cleaned but unconverted.
void ConvertReport(WorkingLines& lines, TableSet& tables);

}  // namespace zqv
