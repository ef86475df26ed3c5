#pragma once

#include <cstddef>
#include <string>

#include "core/report/header_parser.h"

namespace zqv {

// Where a report loses, replaces or misreads what it says without failing: each kind names one
// place where the conversion, as it must, drops a line, lets one entry replace another, or
// stores report text as a value.
enum class FindingKind {
  kNoEntry,                 // no header at all: empty, all noise, or no report
  kRepeatedEntry,           // a header given again: its value replaces the earlier one
  kHeaderWithoutValue,      // on the last line, or followed directly by another header
  kLooksLikeHeader,         // a misspelled header, or "versus ... up" that is no header
  kIgnoredCharacters,       // text after what the header's rule reads
  kDroppedWithPreamble,     // entries above a line that begins with "*"
  kHeaderDroppedAsNoise,    // a header that holds a noise phrase
  kValueWithoutHeader,      // a value line that no header takes
  kNotASurrenderLine,       // a hard-standing header's surrender line that is something else
  kReportTextAsValue,       // a cell that holds report text: a line that is no value, or a
                            // value line whose prefix is spelled otherwise
  kIndexLineMissing,        // a surrender line read as its entry's index
  kSurrenderLineMissing,    // a hard-standing entry against 7 to A without its surrender line
  kValueDroppedAsNoise,     // a value line that holds a noise phrase
  kReportCutShort,          // the last line ends in the middle, with no line break
  kHeaderWrittenOtherwise,  // a header that fails, as a person's copy or typing changed it
  kEntriesSkipped,          // a table's entries go on in its order but skip cells that belong
};

// One finding: the report's line it concerns (numbered as errors number them; 0 for the whole
// report), a sentence for players, the line of the header it bears on (0 for none), by which a
// failure at that header finds the finding that explains it, and the cell it concerns (none,
// HeaderKind::kValueLine, for most): the cell of the header's table, or with `surrenderCell`
// the surrender cell of a hard-standing header.
struct Finding {
  std::size_t line = 0;
  FindingKind kind = FindingKind::kNoEntry;
  std::string message;
  std::size_t headerLine = 0;
  HeaderInfo cell;
  bool surrenderCell = false;
};

}  // namespace zqv
