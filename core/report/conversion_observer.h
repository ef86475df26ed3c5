#pragma once

#include <cstddef>

#include "core/files/report_line.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"

namespace zqv {

// Told by the conversion what a diagnosis of the report needs: every header as it is parsed,
// every noise line that holds a keyword, where the preamble ends, and where the pairing of
// headers and values loses or replaces what the report says without failing. Value lines and
// noise are told of only where they are odd, so that a well-formed report costs little more.
// A line it is shown is still whole: nothing has taken its text yet.
class ConversionObserver {
 public:
  virtual ~ConversionObserver() = default;

  // A header line, parsed (a failure of its parse included), before the pairing takes it.
  virtual void HeaderRead(const ReportLine& line, const LinePhrases& phrases,
                          const ParsedHeader& header) = 0;
  // A line that holds a section keyword and a noise phrase, and is dropped with the noise.
  virtual void HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) = 0;
  // A line beginning with "*": everything above it is preamble, `entries` stored values with it.
  virtual void PreambleEnds(const ReportLine& line, std::size_t entries) = 0;

  // The header on `headerLine` took no value: the next line is a header too, or, `atEnd`,
  // there is none.
  virtual void HeaderWithoutValue(std::size_t headerLine, bool atEnd) = 0;
  // The header on `headerLine` stores a value into `cell` over the one the header on
  // `earlierLine` stored. Not told of soft standing, which keeps one cell per up-card for every
  // soft hand.
  virtual void StoredAgain(std::size_t headerLine, std::size_t earlierLine,
                           const HeaderInfo& cell) = 0;
  // A soft-standing header's value is stored into `cell`, over another or not.
  virtual void SoftStandingStored(std::size_t headerLine, const HeaderInfo& cell) = 0;
  // A line that does not begin with "Determined" is read as the value of the header on
  // `headerLine`.
  virtual void UnusualValue(const ReportLine& line, std::size_t headerLine) = 0;
  // A line is read as the surrender index of the hard-standing header on `headerLine`, though
  // it is no "Determined surrender" line, or though that header's up-card has no surrender
  // column (`hasColumn` false).
  virtual void UnusualSurrenderLine(const ReportLine& line, std::size_t headerLine,
                                    bool hasColumn) = 0;
  // A line that is no header is taken by none.
  virtual void Untaken(const ReportLine& line) = 0;

  // After the last line, once the conversion has finished, whether it failed or not.
  virtual void ReportEnds() = 0;
};

}  // namespace zqv
