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
void WriteCell(std::string& cell, const ReportLine& line, ValueRule rule) {
  if (line.owner != nullptr) {
    cell = line.Take();
    RewriteAsCell(cell, rule);
  } else {
    WriteValueCell(cell, line.text, rule);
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

// Stores a header's value; the line of the header that stored the cell before, 0 if none.
std::size_t StoreValue(TableSet& tables, const HeaderInfo& header, std::size_t headerLine,
                       const ReportLine& line) {
  const HeaderKindInfo& info = InfoOf(header.kind);
  const IndexTable::Slot slot =
      (tables.*info.table).StoreAt(RowOf(header), ColumnOf(header), headerLine);
  WriteCell(slot.cell, line, info.rule);
  return slot.storedBefore;
}

void StoreSurrender(TableSet& tables, const HeaderInfo& header, const ReportLine& line) {
  WriteCell(tables.Surrender.StoreAt(header.row, header.col - kSurrenderColumnOffset).cell, line,
            ValueRule::kSurrender);
}

}  // namespace

ValueCollector::ValueCollector(TableSet& tables, PairingObserver* observer)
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

void ValueCollector::TellValue(const ReportLine& line, const Header& header) const {
  if (!IsDeterminedLine(line.text)) observer_->UnusualValue(line, header.sourceLine);
  if (header.info.kind == HeaderKind::kSoftStanding) {
    observer_->SoftStandingStored(header.sourceLine, header.info);
  }
}

void ValueCollector::TellSurrenderLine(const ReportLine& line, const Header& header) const {
  const int column = header.info.col - kSurrenderColumnOffset;
  const bool hasColumn = column >= 1 && column <= tables_.Surrender.Columns();
  if (!hasColumn || !IsDeterminedSurrenderLine(line.text)) {
    observer_->UnusualSurrenderLine(line, header.sourceLine, hasColumn);
  }
}

void ValueCollector::Add(const ReportLine& line, HeaderKind keywordKind) {
  AddParsed(line, AtLine(line.number, [&] { return ParseHeader(line.text, keywordKind); }));
}

void ValueCollector::Add(const ReportLine& line, const LinePhrases& phrases) {
  if (phrases.kind == HeaderKind::kValueLine) return AddParsed(line, {});
  AddParsed(line, AtLine(line.number, [&] { return ParseHeader(line.text, phrases); }));
}

void ValueCollector::Add(const ReportLine& line, const ParsedHeader& header) {
  if (header.failure) throw ConversionError(header.failure->what(), line.number);
  AddParsed(line, header.info);
}

void ValueCollector::AddParsed(const ReportLine& line, const HeaderInfo& parsed) {
  const bool isValue = parsed.kind == HeaderKind::kValueLine;
  // At most one of the two waiting headers can take this line: the surrender line's header
  // had a value line in between, the other header stands right above.
  const bool surrender = awaitingSurrender_ && isValue;
  if (surrender) {
    if (observer_ != nullptr) TellSurrenderLine(line, *awaitingSurrender_);
    AtLine(awaitingSurrender_->sourceLine,
           [&] { StoreSurrender(tables_, awaitingSurrender_->info, line); });
  }
  awaitingSurrender_.reset();
  if (awaitingValue_ && isValue) {
    if (observer_ != nullptr) TellValue(line, *awaitingValue_);
    const std::size_t earlier = AtLine(awaitingValue_->sourceLine, [&] {
      return StoreValue(tables_, awaitingValue_->info, awaitingValue_->sourceLine, line);
    });
    // Soft standing keeps one cell per up-card for every soft hand: its repeats are told apart
    // by the hand (SoftStandingStored).
    if (observer_ != nullptr && earlier != 0 &&
        awaitingValue_->info.kind != HeaderKind::kSoftStanding) {
      observer_->StoredAgain(awaitingValue_->sourceLine, earlier, awaitingValue_->info);
    }
    ++entries_;
    if (awaitingValue_->info.kind == HeaderKind::kHardStanding) {
      awaitingSurrender_ = awaitingValue_;
    }
  } else if (observer_ != nullptr) {
    if (!isValue && awaitingValue_)
      observer_->HeaderWithoutValue(awaitingValue_->sourceLine, false);
    if (isValue && !surrender) observer_->Untaken(line);
  }
  awaitingValue_.reset();
  if (!isValue) awaitingValue_ = Header{parsed, line.number};
}

}  // namespace zqv
