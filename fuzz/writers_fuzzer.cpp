// Writes results of every kind in every format, and stops where a format is not well-formed
// or does not hold the result's cells (format_checks.h). The input is read as lines: the first
// line's first byte gives how many description lines and warnings follow, then those, then the
// cells, the insurance index first and each grid row by row; a cell line of one byte 0x01 is a
// cell without an entry. Cells hold what a report's line can: any byte but CR, LF and NUL.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnosis/finding.h"
#include "core/report/value_rules.h"
#include "core/result/result_model.h"
#include "core/tables/table_set.h"
#include "format_checks.h"

namespace {

// The input's lines, each without CR and NUL bytes.
std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines(1);
  for (const char c : bytes) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r' && c != '\0') {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// Takes the next line, or nothing once they are all taken.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : lines_(LinesOf(bytes)) {}
  bool Next(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Stores a cell line as the conversion stores a value: quoted, unless it says "no entry".
void Store(zqv::IndexTable& table, int row, int col, std::string line) {
  if (line == "\x01") return;
  zqv::QuoteCell(line);
  table.Store(row, col, std::move(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Lines lines(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string line;
  lines.Next(line);
  const unsigned counts = line.empty() ? 0 : static_cast<unsigned char>(line.front());
  std::vector<std::string> description;
  for (unsigned i = 0; i < counts % 4 && lines.Next(line); ++i) description.push_back(line);
  std::vector<zqv::Finding> warnings;
  for (unsigned i = 0; i < counts / 4 % 4 && lines.Next(line); ++i) {
    warnings.push_back({line.size() + 1, zqv::FindingKind::kLooksLikeHeader, line, 0, {}});
  }
  zqv::TableSet tables;
  if (lines.Next(line)) Store(tables.InsuranceIndex, 1, 1, line);
  for (const auto grid : zqv::TableSet::kGrids) {
    zqv::IndexTable& table = tables.*grid;
    for (int row = 1; row <= table.Rows(); ++row) {
      for (int col = 1; col <= table.Columns() && lines.Next(line); ++col) {
        Store(table, row, col, line);
      }
    }
  }
  zqv::ResultModel model = zqv::ModelOf(tables);
  model.description = std::move(description);
  model.warnings = std::move(warnings);
  fuzz::CheckEveryFormat(model);
  return 0;
}
