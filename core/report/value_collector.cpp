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

// Writes a value line into a cell as its cell text: a long line is taken over and rewritten in
// place, and a short one written into the cell's own storage.
void WriteCell(std::string& cell, const ReportLine& line, const LinePhrases& phrases,
               ValueRule rule) {
  if (line.owner != nullptr) {
    cell = line.Take();
    RewriteAsCell(cell, rule);
  } else {
    WriteValueCell(cell, line.text, phrases.plainValue, rule);
  }
}

// Where a header's value goes: the insurance index is a table of one cell, whatever the header
// says.
int RowOf(const HeaderInfo& header) {
  return header.kind == HeaderKind::kInsurance ? 1 : header.row;
}
int ColumnOf(const HeaderInfo& header) {
  return header.kind == HeaderKind::kInsurance ? 1 : header.col;
}

}  // namespace

ValueCollector::ValueCollector(TableSet& tables, ConversionObserver* observer)
    : tables_(tables), observer_(observer) {
  tables_.Reset();
}

void ValueCollector::Finish() {
  if (observer_ != nullptr && awaitingValue_) {
    observer_->HeaderWithoutValue(awaitingValue_->sourceLine, true);
  }
}

void ValueCollector::Restart() {
  tables_.Reset();
  awaitingValue_.reset();
  awaitingSurrender_.reset();
  entries_ = 0;
}

void ValueCollector::TellValue(const ReportLine& line, const LinePhrases& phrases,
                               const Header& header) const {
  if (!phrases.plainValue && !kValueLineBeginning.Begins(line.text)) {
    observer_->UnusualValue(line, header.sourceLine);
  }
  if (header.info.kind == HeaderKind::kSoftStanding) {
    observer_->SoftStandingStored(header.sourceLine, header.info);
  }
}

void ValueCollector::TellSurrenderLine(const ReportLine& line, const LinePhrases& phrases,
                                       const Header& header) const {
  const bool hasColumn = tables_.Surrender.HasColumn(header.info.col - kSurrenderColumnOffset);
  const bool surrenderLine = phrases.plainValue ? phrases.plainValue->prefix == kSurrenderPrefix
                                                : kSurrenderLineBeginning.Begins(line.text);
  if (!hasColumn || !surrenderLine) {
    observer_->UnusualSurrenderLine(line, header.sourceLine, hasColumn);
  }
}

void ValueCollector::StoreSurrenderLine(const ReportLine& line, const LinePhrases& phrases) {
  const Header& header = *awaitingSurrender_;
  if (observer_ != nullptr) TellSurrenderLine(line, phrases, header);
  AtLine(header.sourceLine, [&] {
    const IndexTable::Slot slot =
        tables_.Surrender.StoreAt(header.info.row, header.info.col - kSurrenderColumnOffset);
    WriteCell(slot.cell, line, phrases, ValueRule::kSurrender);
  });
}

void ValueCollector::StoreValueLine(const ReportLine& line, const LinePhrases& phrases) {
  const Header& header = *awaitingValue_;
  if (observer_ != nullptr) TellValue(line, phrases, header);
  const std::size_t earlier = AtLine(header.sourceLine, [&] {
    const HeaderKindInfo& info = InfoOf(header.info.kind);
    const IndexTable::Slot slot =
        (tables_.*info.table).StoreAt(RowOf(header.info), ColumnOf(header.info), header.sourceLine);
    WriteCell(slot.cell, line, phrases, info.rule);
    return slot.storedBefore;
  });
  // Soft standing keeps one cell per up-card for every soft hand: its repeats are told apart
  // by the hand (SoftStandingStored).
  if (observer_ != nullptr && earlier != 0 && header.info.kind != HeaderKind::kSoftStanding) {
    observer_->StoredAgain(header.sourceLine, earlier, header.info);
  }
  ++entries_;
  if (header.info.kind == HeaderKind::kHardStanding) awaitingSurrender_ = header;
}

void ValueCollector::AddValue(const ReportLine& line, const LinePhrases& phrases) {
  // At most one of the two waiting headers can take this line: the surrender line's header
  // had a value line in between, the other header stands right above.
  const bool surrender = awaitingSurrender_.has_value();
  if (surrender) StoreSurrenderLine(line, phrases);
  awaitingSurrender_.reset();
  if (awaitingValue_) {
    StoreValueLine(line, phrases);
    awaitingValue_.reset();
  } else if (observer_ != nullptr && !surrender) {
    observer_->Untaken(line);
  }
}

void ValueCollector::AddHeader(const ReportLine& line, const ParsedHeader& header) {
  if (header.failure) throw ConversionError(header.failure->what(), line.number);
  awaitingSurrender_.reset();
  if (observer_ != nullptr && awaitingValue_) {
    observer_->HeaderWithoutValue(awaitingValue_->sourceLine, false);
  }
  awaitingValue_ = Header{header.info, line.number};
}

}  // namespace zqv
