#include "conversion/value_collector.h"

#include "conversion/value_rules.h"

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

template <int Rows, int Columns>
void StoreCell(IndexTable<Rows, Columns>& table, const HeaderInfo& header,
               std::string_view valueLine, ValueRule rule) {
  table.Store(header.row, header.col, MakeCell(valueLine, rule));
}

void StoreValue(TableSet& tables, const HeaderInfo& header, std::string_view line) {
  switch (header.kind) {
    case kHardStanding:
      return StoreCell(tables.HardStanding, header, line, ValueRule::kStanding);
    case kSoftStanding:
      return StoreCell(tables.SoftStanding, header, line, ValueRule::kStanding);
    case kHardDoubling:
      return StoreCell(tables.HardDoubling, header, line, ValueRule::kDoubling);
    case kSoftDoubling:
      return StoreCell(tables.SoftDoubling, header, line, ValueRule::kDoubling);
    case kSplittingDas:
      return StoreCell(tables.SplittingDas, header, line, ValueRule::kSplitting);
    case kSplittingNoDas:
      return StoreCell(tables.SplittingNoDas, header, line, ValueRule::kSplitting);
    case kInsurance:
      tables.InsuranceIndex = MakeCell(line, ValueRule::kInsurance);
      return;
    case kValueLine:
      return;
  }
}

// Surrender columns start at up-card 7, the sixth hard-standing column.
void StoreSurrender(TableSet& tables, const HeaderInfo& header, std::string_view valueLine) {
  tables.Surrender.Store(header.row, header.col - 5, MakeCell(valueLine, ValueRule::kSurrender));
}

}  // namespace

ValueCollector::ValueCollector(TableSet& tables) : tables_(tables) { tables_.Reset(); }

void ValueCollector::Restart() {
  tables_.Reset();
  awaitingValue_.reset();
  awaitingSurrender_.reset();
}

void ValueCollector::Add(std::string_view line, std::size_t sourceLine) {
  const HeaderInfo parsed = AtLine(sourceLine, [&] { return ParseHeader(line); });
  const bool isValue = parsed.kind == kValueLine;
  // At most one of the two waiting headers can take this line: the surrender line's header
  // had a value line in between, the other header stands right above.
  if (awaitingSurrender_ && isValue) {
    AtLine(awaitingSurrender_->sourceLine,
           [&] { StoreSurrender(tables_, awaitingSurrender_->info, line); });
  }
  awaitingSurrender_.reset();
  if (awaitingValue_ && isValue) {
    AtLine(awaitingValue_->sourceLine, [&] { StoreValue(tables_, awaitingValue_->info, line); });
    if (awaitingValue_->info.kind == kHardStanding) awaitingSurrender_ = awaitingValue_;
  }
  awaitingValue_.reset();
  if (!isValue) awaitingValue_ = Header{parsed, sourceLine};
}

}  // namespace zqv
