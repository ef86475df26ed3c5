#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/files/report_line.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"
#include "core/report/pairing_observer.h"
#include "core/tables/table_set.h"

namespace zqv {

// The pairing of headers and values, fed the cleaned report one line at a time: each header
// takes the line below it as its value when that line is not a header itself, and a
// hard-standing header that got its value also takes the line after that as its surrender
// index. Every line is parsed once, as it comes, and only the last two headers are
// remembered, so the lines themselves need not be kept.
class ValueCollector {
 public:
  // Starts with every cell of `tables` empty. `observer`, where given, is told where the
  // report loses or replaces an entry.
  explicit ValueCollector(TableSet& tables, PairingObserver* observer = nullptr);

  // Throws ConversionError, naming the line or the line of the header concerned.
  // `keywordKind`: the line's first section keyword, as FindSectionKeyword gives it. The
  // line's text is taken over when the line offers it (ReportLine::owner).
  void Add(const ReportLine& line, HeaderKind keywordKind);
  // The same for a line whose phrases are found already (FindLinePhrases).
  void Add(const ReportLine& line, const LinePhrases& phrases);
  // The same for a header line parsed already (ParseHeaderInto).
  void Add(const ReportLine& line, const ParsedHeader& header);

  // After the last line: tells the observer of a header still waiting for its value.
  void Finish();

  // Forgets everything added and empties the tables again.
  void Restart();
  // How many values were stored since the start or the restart.
  [[nodiscard]] std::size_t Entries() const { return entries_; }

 private:
  struct Header;
  void AddParsed(const ReportLine& line, const HeaderInfo& parsed);
  // What the observer is told of a value line and of a surrender line, before they are stored.
  void TellValue(const ReportLine& line, const Header& header) const;
  void TellSurrenderLine(const ReportLine& line, const Header& header) const;

  struct Header {
    HeaderInfo info;
    std::size_t sourceLine;
  };

  TableSet& tables_;
  PairingObserver* observer_;
  std::size_t entries_ = 0;
  std::optional<Header> awaitingValue_;      // the header on the line before
  std::optional<Header> awaitingSurrender_;  // the hard-standing header two lines before
};

}  // namespace zqv
