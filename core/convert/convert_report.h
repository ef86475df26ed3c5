#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/files/report_line.h"
#include "core/report/report_converter.h"
#include "core/tables/table_set.h"
#include "core/text/working_lines.h"

// The ways the front ends convert a report, all over the one conversion (ReportConverter), with
// the report's diagnosis (ReportDiagnosis) as its observer, or none that listens.
namespace zqv {

// Converts a report into `tables` as it is read, holding none of it but the line being read,
// and tells `observer`, where given, what a diagnosis needs in the same pass; without one, the
// conversion costs what it costs alone. Throws ReportFileError when the report cannot be read,
// or ConversionError (carrying the report line it arose on) for a malformed header or a cell
// outside its table. `name` names the report in errors.
void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables,
                         ConversionObserver& observer);
void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables);
void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables,
                       ConversionObserver& observer);
void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables);
void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables,
                       ConversionObserver& observer);
void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables);

// The window's conversion: the report's lines as a text view holds them, converted as they are
// loaded and then replaced by the result in place, so that where the report does not convert,
// the text view shows it cleaned.
class InPlaceConversion {
 public:
  InPlaceConversion(TableSet& tables, ConversionObserver& observer = NoObserver())
      : tables_(tables), converter_(tables, observer) {}

  // Converts the report's next line; whether the cleaned report keeps it (a line that is
  // neither empty nor noise). Its text is left to the caller.
  [[nodiscard]] bool Keeps(const ReportLine& line) {
    return converter_.AddLine({line.text, line.number, nullptr, line.unterminated});
  }
  // After the last line: replaces `kept`, the lines Keeps kept, with the 63 result lines, and
  // tells the tables the report's `encoding`, as its loading told it. Where the report does not
  // convert, `kept` loses the preamble instead and ConversionError is thrown.
  void Finish(WorkingLines& kept, TextEncoding encoding);

 private:
  TableSet& tables_;
  ReportConverter converter_;
};

// The same on lines loaded whole: the report's lines become the result lines, in place. Where
// the report does not convert, they are left cleaned (no noise, no preamble) and
// ConversionError is thrown.
void ConvertReport(WorkingLines& lines, TableSet& tables,
                   ConversionObserver& observer = NoObserver());

// Appends the 63 lines of the result text of `tables`.
void WriteResult(const TableSet& tables, WorkingLines& lines);

}  // namespace zqv
