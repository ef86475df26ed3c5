#pragma once

#include "core/result/result_model.h"

namespace fuzz {

// Writes `model` in JSON, TSV, CSV and as the chart, and aborts where one is not well-formed
// or does not hold the model's cells: the JSON parses, and the TSV, the CSV and the chart read
// back to the JSON's cells.
void CheckEveryFormat(const zqv::ResultModel& model);

}  // namespace fuzz
