#include "core/report/value_collector.h"

#include <string>
#include <utility>

#include "core/report/header_kinds.h"
#include "core/report/value_rules.h"

namespace zqv {
namespace {

// Runs one step for report line `sourceLine`, so that an error names the line it arose on.
template <typename Step>
auto AtLine(std::size_t sourceLine, Step step) {
  try {
    return step();
  } catch (const ConversionError& error) {
    throw ConversionError(error.what(), sourceLine);
  }
}

// Writes a value line into a cell as its cell text: a long line is taken over, and a short one
// copied into the cell's own storage.
void WriteCell(std::string& cell, const ReportLine& line, ValueRule rule) {
  if (line.owner != nullptr) {
    cell = line.Take();
  } else {
    cell.assign(line.text);
  }
  RewriteAsCell(cell, rule);
}

void StoreValue(TableSet& tables, const HeaderInfo& header, const ReportLine& line) {
  const HeaderKindInfo& info = InfoOf(header.kind);
  IndexTable& table = tables.*info.table;
  // The insurance index is a table of one cell, whatever the header says.
  std::string& cell = header.kind == HeaderKind::kInsurance ? table.StoreAt(1, 1)
                                                            : table.StoreAt(header.row, header.col);
  WriteCell(cell, line, info.rule);
}

void StoreSurrender(TableSet& tables, const HeaderInfo& header, const ReportLine& line) {
  WriteCell(tables.Surrender.StoreAt(header.row, header.col - kSurrenderColumnOffset), line,
            ValueRule::kSurrender);
}

}  // namespace

ValueCollector::ValueCollector(TableSet& tables) : tables_(tables) { tables_.Reset(); }

void ValueCollector::Restart() {
  tables_.Reset();
  awaitingValue_.reset();
  awaitingSurrender_.reset();
}

void ValueCollector::Add(const ReportLine& line, HeaderKind keywordKind) {
  const HeaderInfo parsed =
      AtLine(line.number, [&] { return ParseHeader(line.text, keywordKind); });
  const bool isValue = parsed.kind == HeaderKind::kValueLine;
  // At most one of the two waiting headers can take this line: the surrender line's header
  // had a value line in between, the other header stands right above.
  if (awaitingSurrender_ && isValue) {
    AtLine(awaitingSurrender_->sourceLine,
           [&] { StoreSurrender(tables_, awaitingSurrender_->info, line); });
  }
  awaitingSurrender_.reset();
  if (awaitingValue_ && isValue) {
    AtLine(awaitingValue_->sourceLine, [&] { StoreValue(tables_, awaitingValue_->info, line); });
    if (awaitingValue_->info.kind == HeaderKind::kHardStanding) {
      awaitingSurrender_ = awaitingValue_;
    }
  }
  awaitingValue_.reset();
  if (!isValue) awaitingValue_ = Header{parsed, line.number};
}

}  // namespace zqv
