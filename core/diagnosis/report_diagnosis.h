#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/diagnosis/finding.h"
#include "core/files/report_line.h"
#include "core/report/conversion_observer.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"

namespace zqv {

// Finds where a report loses, replaces or misreads what it says without failing: a header that
// stores nothing, a line that looks like a header but is none, an entry given twice, entries
// dropped with the preamble, a cell that holds report text, a line missing from an entry, a
// report cut short... It is the conversion's observer (ReportConverter), told of every header
// and of what is odd in the pairing of headers and values; it changes nothing of the
// conversion. Where one line pushed others out of place, the finding names that line first
// and the others after it. It holds no more than a few kilobytes whatever the report's size: at
// most kMostFindings findings, the soft hands stored, the report's own description (its lines
// that begin with "*"), and a few lines' numbers.
class ReportDiagnosis : public ConversionObserver {
 public:
  static constexpr std::size_t kMostFindings = 100;
  static constexpr std::size_t kMostDescriptionLines = 32;

  // In the order of their lines, the whole report's first; complete once the report has ended.
  [[nodiscard]] const std::vector<Finding>& Findings() const { return below_.findings; }
  // How many more there were than kMostFindings.
  [[nodiscard]] std::size_t FindingsLeftOut() const { return below_.leftOut; }
  // The report's description: its lines that begin with "*", without the stars and the spaces
  // after them; lines with nothing else are left out.
  [[nodiscard]] const std::vector<std::string>& Description() const { return description_; }
  // The finding that explains a failure the conversion gives at `line`, if one does: one about
  // a line read for the header there, how the header there is written, or its ignored end.
  [[nodiscard]] const Finding* NoteOn(std::size_t line) const;

  // As the conversion's observer.
  void HeaderRead(const ReportLine& line, const LinePhrases& phrases,
                  const ParsedHeader& header) override {
    // Most are plain headers, which only tell that the report has entries.
    if (!header.failure && header.ignored.empty() && phrases.kind != HeaderKind::kSoftStanding &&
        !below_.droppedValue) {
      return SawHeader();
    }
    ReadUnusualHeader(line, phrases, header);
  }
  void HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) override;
  void ValueDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases,
                           const HeaderOnLine& waiting) override;
  void LastLineUnterminated(const ReportLine& line, const LinePhrases& phrases) override;
  void PreambleEnds(const ReportLine& line, std::size_t entries) override;
  void HeaderWithoutValue(std::size_t headerLine, bool atEnd) override;
  void StoredAgain(std::size_t headerLine, std::size_t earlierLine,
                   const HeaderInfo& cell) override {
    // A report that repeats its entries repeats many: once the findings are full, the rest are
    // only counted.
    if (Full()) return LeaveOut();
    Repeated(headerLine, earlierLine, cell);
  }
  void SoftStandingStored(std::size_t headerLine, const HeaderInfo& cell) override;
  void UnusualValue(const ReportLine& line, const HeaderOnLine& header) override;
  void UnusualSurrenderLine(const ReportLine& line, const HeaderOnLine& header,
                            bool hasColumn) override;
  void SurrenderLineMissing(const HeaderOnLine& header, bool atEnd) override;
  void Untaken(const ReportLine& line) override;
  void ReportEnds(const PairingTotals& totals, const TableSet& tables) override;

 private:
  // Where a finding about one line is added, and what it says of the cell it concerns.
  struct Concerns {
    Concerns() = default;
    explicit Concerns(std::size_t header, const HeaderInfo& concerned = {}, bool surrender = false)
        : headerLine(header), cell(concerned), surrenderCell(surrender) {}
    std::size_t headerLine = 0;
    HeaderInfo cell;
    bool surrenderCell = false;
  };
  // A line that is no value line, taken in a value's or a surrender line's place: the lines
  // below it that it pushed out of place are told with it, in its finding.
  struct Displacing {
    std::size_t finding;  // its place in below_.findings, or kNone where it was left out
    std::size_t headerLine;
    // Whether it took a value's place below a hard-standing header, whose surrender line it
    // then pushes too.
    bool pushesTwo;
    std::size_t told = 0;  // how many pushed lines its finding tells
  };
  // A line without a value line's prefix read as a header's value: a person's bare value, or a
  // line that is no value (a page number, a footer), which a value line right below it, pushed
  // out of place, shows it to be.
  struct Suspect {
    std::size_t line;
    std::string quoted;  // as messages quote it
    HeaderOnLine header;
    bool hardStanding;
  };
  // A value line dropped as noise while a header waited for it: told once that header's fate
  // is known.
  struct DroppedValue {
    std::size_t line;
    std::string phrase;
    std::size_t headerLine;
    bool headerRead = false;  // a header came since
  };
  // The report's last line where no line break ends it, and what its end says of it.
  struct LastLine {
    std::size_t number;
    bool unfinished;   // it reads as a piece of a line
    bool cut = false;  // an entry is in progress at it
    bool headerFailed = false;
    std::size_t takenBy = 0;  // the header that read it as its value or surrender line
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Out of line, so that a plain header costs no saving of registers (dense: 34 million
  // instructions in 100 MB).
  [[gnu::noinline]] void ReadUnusualHeader(const ReportLine& line, const LinePhrases& phrases,
                                           const ParsedHeader& header);
  void IgnoredEnd(const ReportLine& line, const ParsedHeader& header);
  void NoteSoftHand(const ReportLine& line, const LinePhrases& phrases);
  void SawHeader() {
    below_.sawHeader = true;
    ++below_.headers;
    below_.lostEntry = 0;
    below_.displacing.reset();
    below_.suspect.reset();
  }
  [[nodiscard]] bool Full() const { return below_.findings.size() >= kMostFindings; }
  void LeaveOut() { ++below_.leftOut; }
  // Adds the finding `message()` makes; once kMostFindings are kept, it is only counted, and
  // its message never made. Where it was added, its place in below_.findings; kNone otherwise.
  template <typename Message>
  std::size_t Add(std::size_t line, FindingKind kind, Message message, const Concerns& concerns) {
    if (Full()) {
      LeaveOut();
      return kNone;
    }
    below_.findings.push_back(
        {line, kind, message(), concerns.headerLine, concerns.cell, concerns.surrenderCell});
    return below_.findings.size() - 1;
  }
  template <typename Message>
  std::size_t Add(std::size_t line, FindingKind kind, Message message) {
    return Add(line, kind, message, Concerns());
  }
  void LostEntry(std::size_t line);
  void Repeated(std::size_t headerLine, std::size_t earlierLine, const HeaderInfo& cell);

  // The value side (value_findings.cpp).
  // Whether the line is the unterminated last line, read as a piece of a line (or, with
  // `readsAsReportText`, as any report text): the report's end then tells of it, as the note of
  // a failure at `takenBy`, the header that read it, where there is one.
  bool EndsCutShort(const ReportLine& line, bool readsAsReportText, std::size_t takenBy = 0);
  // The line of `finding`, taken in the place of `header`'s value (or surrender line, with
  // `pushesTwo` false), pushes the lines below it out of place.
  void Displaces(std::size_t finding, const HeaderOnLine& header, bool pushesTwo);
  // Tells a line pushed out of place, as `how` words it, in the finding of the line that
  // pushed it; false where no line pushed it.
  bool ToldAsPushed(std::string_view how);
  void TellDroppedValue(std::string_view fate);
  void ValueReadAsReportText(const ReportLine& line, const HeaderOnLine& header);
  void SurrenderReadAsReportText(const ReportLine& line, const HeaderOnLine& header);
  // A line that begins with `prefix` whose value, stored as it stands, is none as reports write
  // one (IsIndexValue).
  void NoIndex(const ReportLine& line, std::string_view prefix, const Concerns& concerns);
  // Where `line` is a value line and the line above it a suspect, tells the suspect as no value
  // line, which pushed this one (and below a hard-standing header, the next) out of place.
  void ConfirmSuspect(const ReportLine& line);
  void TellMissingSurrenderLines(const PairingTotals& totals);
  void TellReportEnd(const PairingTotals& totals);
  void TellSkippedEntries(const TableSet& tables);

  // What is known of the report below the last line that begins with "*": such a line makes
  // everything above it preamble, and this starts afresh, all of it at once.
  struct BelowPreamble {
    std::vector<Finding> findings;
    std::size_t leftOut = 0;
    bool sawHeader = false;
    std::size_t lostEntry = 0;       // a header lost as noise or misspelled, just above
    std::size_t lostEntryLines = 0;  // its value lines seen since
    std::optional<Displacing> displacing;
    std::optional<Suspect> suspect;
    std::size_t headers = 0;     // read
    std::size_t bareValues = 0;  // values read without a value line's prefix
    std::optional<DroppedValue> droppedValue;
    // Hard-standing headers against 7 to A without a surrender line, told once it is known
    // whether the report's others have one.
    std::vector<HeaderOnLine> withoutSurrender;  // the first kMostFindings
    std::size_t withoutSurrenderCount = 0;
    std::optional<HeaderOnLine> withoutSurrenderAtEnd;
    // The header whose entry's lost line a finding tells already.
    std::size_t explainedHeader = 0;
    // Soft standing keeps one cell per up-card for any soft hand: a repeat is told by the hand,
    // the header itself.
    std::size_t softHeaderLine = 0;
    std::string softHand;
    std::unordered_map<std::string, std::size_t> storedSoftHands;
  };

  BelowPreamble below_;
  std::vector<std::string> description_;
  std::size_t droppedEntries_ = 0;  // with the preamble
  std::optional<LastLine> lastLine_;
  std::size_t waitingAtEnd_ = 0;  // a header waiting for its value at the end
};

}  // namespace zqv
