#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/diagnosis/report_diagnosis.h"
#include "core/report/report_converter.h"
#include "core/tables/table_set.h"

namespace zqv {

// A report converted as ReportConverter converts it, fed line by line, the same tables or the
// same error, and diagnosed in the same pass: every line is searched for its phrases once, and
// every header parsed once, for both.
class DiagnosedConversion {
 public:
  DiagnosedConversion(TableSet& tables, ReportDiagnosis& diagnosis);

  void AddLine(const ReportLine& line);
  // After the last line: throws the conversion's first error, if it had one. The diagnosis is
  // finished either way, so that it can explain the failure.
  void Finish();

 private:
  ReportDiagnosis& diagnosis_;
  ReportConverter converter_;
  ParsedHeader parsed_;  // the last header's, its storage reused
};

// A report converted as ConvertReportStream, ConvertReportFile and ConvertReportText convert
// it, and diagnosed in the same pass.
void ConvertAndDiagnoseStream(std::FILE* stream, std::string_view name, TableSet& tables,
                              ReportDiagnosis& diagnosis);
void ConvertAndDiagnoseFile(const std::filesystem::path& path, std::string_view name,
                            TableSet& tables, ReportDiagnosis& diagnosis);
void ConvertAndDiagnoseText(std::string_view text, std::string_view name, TableSet& tables,
                            ReportDiagnosis& diagnosis);

}  // namespace zqv
