#include "core/convert/convert_report.h"

#include <string>

#include "core/files/report_loader.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"

namespace zqv {
namespace {

// Appends the lines of what it receives; every line ends with LF.
class LineCollector : public ByteSink {
 public:
  explicit LineCollector(WorkingLines& lines) : lines_(lines) {}
  void Write(std::string_view bytes) override {
    for (std::size_t lf; (lf = bytes.find('\n')) != std::string_view::npos;) {
      line_.append(bytes.substr(0, lf));
      lines_.Append(line_);
      line_.clear();
      bytes.remove_prefix(lf + 1);
    }
    line_.append(bytes);
  }

 private:
  WorkingLines& lines_;
  std::string line_;
};

// Feeds what `read` hands to its sink to the conversion, and finishes it.
template <typename Read>
void ConvertAsRead(TableSet& tables, ReportDiagnosis* diagnosis, Read read) {
  ReportConverter converter(tables, diagnosis);
  read([&converter](const ReportLine& line) {
    converter.AddLine(line);
    return true;
  });
  converter.Finish();
}

}  // namespace

void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables,
                         ReportDiagnosis* diagnosis) {
  ConvertAsRead(tables, diagnosis, [&](const LineSink& sink) { ReadReport(stream, name, sink); });
}

void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables,
                       ReportDiagnosis* diagnosis) {
  ConvertAsRead(tables, diagnosis, [&](const LineSink& sink) { ReadReportFile(path, name, sink); });
}

void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables,
                       ReportDiagnosis* diagnosis) {
  ConvertAsRead(tables, diagnosis, [&](const LineSink& sink) { ReadReportText(text, name, sink); });
}

void InPlaceConversion::Finish(WorkingLines& kept) {
  try {
    converter_.Finish();
  } catch (const ConversionError&) {
    CutPreamble(kept);
    throw;
  }
  kept.Clear();
  WriteResult(tables_, kept);
}

void ConvertReport(WorkingLines& lines, TableSet& tables, ReportDiagnosis* diagnosis) {
  InPlaceConversion conversion(tables, diagnosis);
  lines.DeleteIf([&conversion](std::string_view line, std::size_t number) {
    return !conversion.Keeps({line, number});
  });
  conversion.Finish(lines);
}

void WriteResult(const TableSet& tables, WorkingLines& lines) {
  LineCollector collector(lines);
  WriteText(ModelOf(tables), collector);
}

}  // namespace zqv
