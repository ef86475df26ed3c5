#include "core/convert/convert_report.h"

#include <string>
#include <string_view>

#include "core/formats/result_formats.h"
#include "core/report/report_converter.h"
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

}  // namespace

void ConvertReport(WorkingLines& lines, TableSet& tables) {
  CleanReport(lines);
  CollectValues(lines, tables);
  lines.Clear();
  WriteResult(tables, lines);
}

void WriteResult(const TableSet& tables, WorkingLines& lines) {
  LineCollector collector(lines);
  WriteText(ModelOf(tables), collector);
}

}  // namespace zqv
