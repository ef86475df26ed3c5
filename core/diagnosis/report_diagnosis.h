#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnosis/finding.h"
#include "core/files/report_line.h"
#include "core/report/conversion_observer.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"

namespace zqv {

// Finds where a report loses or replaces what it says without failing: a header that stores
// nothing, a line that looks like a header but is none, an entry given twice, entries dropped
// with the preamble... It is the conversion's observer (ReportConverter), told of every header
// and of what is odd in the pairing of headers and values; it changes nothing of the
// conversion. It holds no more than a few kilobytes whatever the report's size: at most
// kMostFindings findings, the soft hands stored, and the report's own description, its lines
// that begin with "*".
class ReportDiagnosis : public ConversionObserver {
 public:
  static constexpr std::size_t kMostFindings = 100;
  static constexpr std::size_t kMostDescriptionLines = 32;

  // In the order of their lines, the whole report's first; complete once the report has ended.
  [[nodiscard]] const std::vector<Finding>& Findings() const { return findings_; }
  // How many more there were than kMostFindings.
  [[nodiscard]] std::size_t FindingsLeftOut() const { return leftOut_; }
  // The report's description: its lines that begin with "*", without the stars and the spaces
  // after them; lines with nothing else are left out.
  [[nodiscard]] const std::vector<std::string>& Description() const { return description_; }
  // The finding that explains a failure the conversion gives at `line`, if one does: one about
  // a line read for the header there, or the header's ignored end.
  [[nodiscard]] const Finding* NoteOn(std::size_t line) const;

  // As the conversion's observer.
  void HeaderRead(const ReportLine& line, const LinePhrases& phrases,
                  const ParsedHeader& header) override {
    // Most are plain headers, which only tell that the report has entries.
    if (header.ignored.empty() && phrases.kind != HeaderKind::kSoftStanding) [[likely]] {
      return SawHeader();
    }
    ReadUnusualHeader(line, phrases, header);
  }
  void HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) override;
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
  void UnusualValue(const ReportLine& line, std::size_t headerLine) override;
  void UnusualSurrenderLine(const ReportLine& line, std::size_t headerLine,
                            bool hasColumn) override;
  void Untaken(const ReportLine& line) override;
  void ReportEnds() override;

 private:
  void ReadUnusualHeader(const ReportLine& line, const LinePhrases& phrases,
                         const ParsedHeader& header);
  void IgnoredEnd(const ReportLine& line, std::string_view ignored);
  void NoteSoftHand(const ReportLine& line);
  void SawHeader() {
    sawHeader_ = true;
    lostEntry_ = 0;
  }
  [[nodiscard]] bool Full() const { return findings_.size() >= kMostFindings; }
  void LeaveOut() { ++leftOut_; }
  // Adds the finding `message()` makes; once kMostFindings are kept, it is only counted, and
  // its message never made.
  template <typename Message>
  void Add(std::size_t line, FindingKind kind, Message message, std::size_t headerLine = 0,
           const HeaderInfo& cell = {});
  void LostEntry(std::size_t line);
  void Repeated(std::size_t headerLine, std::size_t earlierLine, const HeaderInfo& cell);

  std::vector<Finding> findings_;
  std::size_t leftOut_ = 0;
  std::vector<std::string> description_;
  std::size_t droppedEntries_ = 0;  // with the preamble
  bool sawHeader_ = false;          // below the last line that begins with "*"
  std::size_t lostEntry_ = 0;       // a header lost as noise or misspelled, just above
  std::size_t lostEntryLines_ = 0;  // its value lines seen since
  // Soft standing keeps one cell per up-card for any soft hand: a repeat is told by the hand,
  // the header itself.
  std::size_t softHeaderLine_ = 0;
  std::string softHand_;
  std::map<std::string, std::size_t> storedSoftHands_;
};

}  // namespace zqv
