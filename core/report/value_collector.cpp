#include "core/report/value_collector.h"

#include <string>
#include <utility>

#include "core/report/header_kinds.h"
#include "core/report/value_rules.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

// Runs one step for report line `line`, so that an error names the line it arose on.
template <typename Step>
auto AtLine(std::size_t line, Step step) {
  try {
    return step();
  } catch (const ConversionError& error) {
    throw ConversionError(error.what(), line);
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

// Whether the line is a value line (or, with `surrender`, a surrender line) written as usual,
// with a verdict or a plain number: the only ones the observer is not told of. Inline, so that
// where nobody listens it costs nothing.
bool IsPlainIndex(const LinePhrases& phrases, bool surrender) {
  const std::optional<PlainValue>& plain = phrases.plainValue;
  return plain && plain->surrender == surrender && (plain->verdict || IsIndexNumber(plain->rest));
}

}  // namespace

template <typename Observer>
BasicValueCollector<Observer>::BasicValueCollector(TableSet& tables, Observer& observer)
    : tables_(tables), observer_(observer) {
  tables_.Reset();
}

template <typename Observer>
void BasicValueCollector<Observer>::Finish() {
  if (awaitingValue_) observer_.HeaderWithoutValue(awaitingValue_->line, true);
  TellSurrenderLineMissing(true);
}

template <typename Observer>
void BasicValueCollector<Observer>::TellSurrenderLineMissing(bool atEnd) const {
  if (awaitingSurrender_ &&
      tables_.Surrender.HasColumn(awaitingSurrender_->info.col - kSurrenderColumnOffset)) {
    observer_.SurrenderLineMissing(*awaitingSurrender_, atEnd);
  }
}

template <typename Observer>
void BasicValueCollector<Observer>::Restart() {
  tables_.Reset();
  awaitingValue_.reset();
  awaitingSurrender_.reset();
  entries_ = 0;
  totals_ = {};
}

template <typename Observer>
void BasicValueCollector<Observer>::TellValue(const ReportLine& line, const LinePhrases& phrases,
                                              const Header& header) const {
  if (!IsPlainIndex(phrases, false)) observer_.UnusualValue(line, header);
  if (header.info.kind == HeaderKind::kSoftStanding) {
    observer_.SoftStandingStored(header.line, header.info);
  }
}

template <typename Observer>
void BasicValueCollector<Observer>::TellSurrenderLine(const ReportLine& line,
                                                      const LinePhrases& phrases,
                                                      const Header& header) const {
  const bool hasColumn = tables_.Surrender.HasColumn(header.info.col - kSurrenderColumnOffset);
  if (!hasColumn || !IsPlainIndex(phrases, true)) {
    observer_.UnusualSurrenderLine(line, header, hasColumn);
  }
}

template <typename Observer>
void BasicValueCollector<Observer>::StoreSurrenderLine(const ReportLine& line,
                                                       const LinePhrases& phrases) {
  const Header& header = *awaitingSurrender_;
  TellSurrenderLine(line, phrases, header);
  AtLine(header.line, [&] {
    const IndexTable::Slot slot =
        tables_.Surrender.StoreAt(header.info.row, header.info.col - kSurrenderColumnOffset);
    WriteCell(slot.cell, line, phrases, ValueRule::kSurrender);
  });
  ++totals_.surrenderLines;
}

template <typename Observer>
void BasicValueCollector<Observer>::StoreValueLine(const ReportLine& line,
                                                   const LinePhrases& phrases) {
  const Header& header = *awaitingValue_;
  TellValue(line, phrases, header);
  const std::size_t earlier = AtLine(header.line, [&] {
    const HeaderKindInfo& info = InfoOf(header.info.kind);
    const IndexTable::Slot slot =
        (tables_.*info.table).StoreAt(RowOf(header.info), ColumnOf(header.info), header.line);
    WriteCell(slot.cell, line, phrases, info.rule);
    return slot.storedBefore;
  });
  // Soft standing keeps one cell per up-card for every soft hand: its repeats are told apart
  // by the hand (SoftStandingStored).
  if (earlier != 0 && header.info.kind != HeaderKind::kSoftStanding) {
    observer_.StoredAgain(header.line, earlier, header.info);
  }
  ++entries_;
  if (header.info.kind == HeaderKind::kHardStanding) awaitingSurrender_ = header;
}

template <typename Observer>
void BasicValueCollector<Observer>::AddValue(const ReportLine& line, const LinePhrases& phrases) {
  // At most one of the two waiting headers can take this line: the surrender line's header
  // had a value line in between, the other header stands right above.
  if (awaitingSurrender_) {
    StoreSurrenderLine(line, phrases);
    awaitingSurrender_.reset();
  } else if (awaitingValue_) {
    StoreValueLine(line, phrases);  // where it is a hard-standing header's, it awaits surrender
    awaitingValue_.reset();
  } else {
    observer_.Untaken(line);
  }
}

template <typename Observer>
void BasicValueCollector<Observer>::AddHeader(const ReportLine& line, const ParsedHeader& header) {
  if (header.failure) throw ConversionError(header.failure->what(), line.number);
  TellSurrenderLineMissing(false);
  if (awaitingValue_) observer_.HeaderWithoutValue(awaitingValue_->line, false);
  awaitingSurrender_.reset();
  awaitingValue_ = Header{header.info, line.number};
}

template class BasicValueCollector<ConversionObserver>;
template class BasicValueCollector<IgnoringObserver>;

}  // namespace zqv
