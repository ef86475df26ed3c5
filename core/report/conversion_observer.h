#pragma once

#include <cstddef>

#include "core/files/report_line.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"
#include "core/tables/table_set.h"

namespace zqv {

// What the pairing of headers and values counted since the preamble's end.
struct PairingTotals {
  // Surrender lines that hard-standing headers against 7 to A took.
  std::size_t surrenderLines = 0;
};

// Told by the conversion what a diagnosis of the report needs: every header as it is parsed,
// noise lines that hold a keyword or begin as value lines, a last line that no line break
// ends, where the preamble ends, and where the pairing of headers and values loses, replaces or
// takes what the report says without failing. Value lines and noise are told of only where
// they are odd, so that a well-formed report costs little more. A line it is shown is still
// whole: nothing has taken its text yet.
class ConversionObserver {
 public:
  virtual ~ConversionObserver() = default;

  // A header line, parsed (a failure of its parse included), before the pairing takes it.
  virtual void HeaderRead(const ReportLine& line, const LinePhrases& phrases,
                          const ParsedHeader& header) = 0;
  // A line that holds a section keyword and a noise phrase, and is dropped with the noise.
  virtual void HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) = 0;
  // A line that begins as value lines do ("Determined") but holds a noise phrase, and is
  // dropped with the noise; `waiting` is the header waiting for its value, if one is (line 0
  // where none is).
  virtual void ValueDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases,
                                   const HeaderOnLine& waiting) = 0;
  // The report's last line, which no line break ends, before the conversion takes it.
  virtual void LastLineUnterminated(const ReportLine& line, const LinePhrases& phrases) = 0;
  // A line beginning with "*": everything above it is preamble, `entries` stored values with it.
  virtual void PreambleEnds(const ReportLine& line, std::size_t entries) = 0;

  // `header` took no value: the next line is a header too, or, `atEnd`, there is none.
  virtual void HeaderWithoutValue(std::size_t headerLine, bool atEnd) = 0;
  // The header on `headerLine` stores a value into `cell` over the one the header on
  // `earlierLine` stored. Not told of soft standing, which keeps one cell per up-card for every
  // soft hand.
  virtual void StoredAgain(std::size_t headerLine, std::size_t earlierLine,
                           const HeaderInfo& cell) = 0;
  // A soft-standing header's value is stored into `cell`, over another or not.
  virtual void SoftStandingStored(std::size_t headerLine, const HeaderInfo& cell) = 0;
  // A line is read as the value of `header` that is not a value line as reports write them
  // with the prefix the header's rule removes.
  virtual void UnusualValue(const ReportLine& line, const HeaderOnLine& header) = 0;
  // A line is read as the surrender index of the hard-standing `header` though it is no
  // surrender line as reports write them, or though the header's up-card has no surrender
  // column (`hasColumn` false).
  virtual void UnusualSurrenderLine(const ReportLine& line, const HeaderOnLine& header,
                                    bool hasColumn) = 0;
  // The hard-standing `header`, against an up-card of 7 to A, took its value but has no line
  // to take as its surrender index: the next line is a header, or, `atEnd`, there is none.
  virtual void SurrenderLineMissing(const HeaderOnLine& header, bool atEnd) = 0;
  // A line that is no header is taken by none.
  virtual void Untaken(const ReportLine& line) = 0;

  // After the last line, once the conversion has finished, whether it failed or not, with the
  // tables as it left them.
  virtual void ReportEnds(const PairingTotals& totals, const TableSet& tables) = 0;
};

// Stands in where no diagnosis listens: told everything, it keeps nothing.
class IgnoringObserver final : public ConversionObserver {
 public:
  void HeaderRead(const ReportLine&, const LinePhrases&, const ParsedHeader&) override {}
  void HeaderDroppedAsNoise(const ReportLine&, const LinePhrases&) override {}
  void ValueDroppedAsNoise(const ReportLine&, const LinePhrases&, const HeaderOnLine&) override {}
  void LastLineUnterminated(const ReportLine&, const LinePhrases&) override {}
  void PreambleEnds(const ReportLine&, std::size_t) override {}
  void HeaderWithoutValue(std::size_t, bool) override {}
  void StoredAgain(std::size_t, std::size_t, const HeaderInfo&) override {}
  void SoftStandingStored(std::size_t, const HeaderInfo&) override {}
  void UnusualValue(const ReportLine&, const HeaderOnLine&) override {}
  void UnusualSurrenderLine(const ReportLine&, const HeaderOnLine&, bool) override {}
  void SurrenderLineMissing(const HeaderOnLine&, bool) override {}
  void Untaken(const ReportLine&) override {}
  void ReportEnds(const PairingTotals&, const TableSet&) override {}
};

// The observer of a conversion nobody diagnoses. It holds nothing, so every conversion, on any
// thread, can share it.
[[nodiscard]] inline IgnoringObserver& NoObserver() {
  static IgnoringObserver ignoring;
  return ignoring;
}

}  // namespace zqv
