#pragma once

#include <string_view>

#include "conversion/report_data.h"

namespace zqv {

// Whether a line is kept by the noise filter the conversion starts with: it is not empty and
// holds none of the noise phrases. Loading a report with this filter saves holding the noise.
[[nodiscard]] bool SurvivesNoiseFilter(std::string_view line);

// Turns the lines of a report into the result text, in place: drops the noise and the
// preamble, collects every header's value into `tables`, then replaces the lines with the 63
// result lines. Throws ConversionError (carrying the report line it arose on) for a malformed
// header or a cell outside its table; the lines are then left cleaned but unconverted.
void ConvertReport(WorkingLines& lines, TableSet& tables);

}  // namespace zqv
