#pragma once

#include <cstddef>
#include <optional>

#include "core/files/report_line.h"
#include "core/report/conversion_observer.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"
#include "core/tables/table_set.h"

namespace zqv {

// The pairing of headers and values, fed the cleaned report one line at a time: each header
// takes the line below it as its value when that line is not a header itself, and a
// hard-standing header that got its value also takes the line after that as its surrender
// index. Only the last two headers are remembered, so the lines themselves need not be kept.
// `Observer` is ConversionObserver or IgnoringObserver, as BasicReportConverter's.
template <typename Observer>
class BasicValueCollector {
 public:
  // Starts with every cell of `tables` empty. `observer` is told where the report loses or
  // replaces an entry.
  BasicValueCollector(TableSet& tables, Observer& observer);

  // A line that is no header, with the phrases FindLinePhrases found in it. Throws
  // ConversionError, naming the line of the header concerned, for a cell outside its table.
  // The line's text is taken over when the line offers it (ReportLine::owner).
  void AddValue(const ReportLine& line, const LinePhrases& phrases);
  // A header line, parsed (ParseHeaderInto); throws the parse's failure, naming the line.
  void AddHeader(const ReportLine& line, const ParsedHeader& header);

  // After the last line: tells the observer of a header still waiting for its value or its
  // surrender line.
  void Finish();

  // Forgets everything added and empties the tables again.
  void Restart();
  // How many values were stored since the start or the restart.
  [[nodiscard]] std::size_t Entries() const { return entries_; }
  // The tables, as filled so far.
  [[nodiscard]] const TableSet& Tables() const { return tables_; }
  // What was counted since the start or the restart.
  [[nodiscard]] const PairingTotals& Totals() const { return totals_; }
  // The header waiting for its value (line 0 where none is).
  [[nodiscard]] HeaderOnLine WaitingForValue() const {
    return awaitingValue_.value_or(HeaderOnLine{});
  }

 private:
  using Header = HeaderOnLine;
  // What the observer is told of a value line and of a surrender line, before they are stored.
  void TellValue(const ReportLine& line, const LinePhrases& phrases, const Header& header) const;
  void TellSurrenderLine(const ReportLine& line, const LinePhrases& phrases,
                         const Header& header) const;
  // Out of line, so that a line no header takes costs no saving of registers (lines of spaces:
  // 14 instructions a line).
  [[gnu::noinline]] void StoreSurrenderLine(const ReportLine& line, const LinePhrases& phrases);
  // Tells the observer where the hard-standing header waiting for its surrender line has none.
  void TellSurrenderLineMissing(bool atEnd) const;
  void StoreValueLine(const ReportLine& line, const LinePhrases& phrases);

  TableSet& tables_;
  Observer& observer_;
  std::size_t entries_ = 0;
  PairingTotals totals_;
  std::optional<Header> awaitingValue_;      // the header on the line before
  std::optional<Header> awaitingSurrender_;  // the hard-standing header two lines before
};

extern template class BasicValueCollector<ConversionObserver>;
extern template class BasicValueCollector<IgnoringObserver>;

}  // namespace zqv
