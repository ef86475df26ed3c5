#include "core/diagnosis/report_diagnosis.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/diagnosis/header_likeness.h"
#include "core/report/report_wording.h"
#include "core/text/shortened_line.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

constexpr std::size_t kMostSoftHands = 256;
constexpr std::size_t kMostDescriptionLength = 200;

// A report line as a finding quotes it: in double quotes, a long one cut short.
std::string Quoted(std::string_view line) { return '"' + ShortenedLine(line) + '"'; }

std::string OnLine(std::size_t line) { return "line " + std::to_string(line); }

std::string NotAHeader(std::string_view line) {
  return "this looks like a header but is none (" + Quoted(line) + ")";
}

// The key of a soft-standing entry: its header without its spaces, case folded, into `key`,
// whose storage is reused.
void SoftHandInto(std::string& key, std::string_view header) {
  key.clear();
  for (const char c : header) {
    if (c != ' ') key.push_back(FoldCase(c));
  }
}

// A line beginning with "*" as the report's description has it: without the stars and the
// spaces after them, nor spaces at its end.
std::string DescriptionOf(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of('*'), line.size()));
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line.substr(0, kMostDescriptionLength));
}

}  // namespace

template <typename Message>
void ReportDiagnosis::Add(std::size_t line, FindingKind kind, Message message,
                          std::size_t headerLine, const HeaderInfo& cell) {
  if (Full()) return LeaveOut();
  findings_.push_back({line, kind, message(), headerLine, cell});
}

void ReportDiagnosis::HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) {
  Add(line.number, FindingKind::kHeaderDroppedAsNoise, [&] {
    return "this header holds the noise phrase \"" + std::string(NoisePhrase(phrases)) +
           "\" and is dropped with the noise: " + Quoted(line.text);
  });
  LostEntry(line.number);
}

void ReportDiagnosis::ReadUnusualHeader(const ReportLine& line, const LinePhrases& phrases,
                                        const ParsedHeader& header) {
  if (!header.failure && !header.ignored.empty()) IgnoredEnd(line, header.ignored);
  if (phrases.kind == HeaderKind::kSoftStanding) NoteSoftHand(line);
  SawHeader();
}

void ReportDiagnosis::IgnoredEnd(const ReportLine& line, std::string_view ignored) {
  Add(line.number, FindingKind::kIgnoredCharacters, [&] {
    return "the end of this header, \"" + std::string(ignored) +
           "\", is ignored: " + Quoted(line.text);
  });
}

void ReportDiagnosis::NoteSoftHand(const ReportLine& line) {
  softHeaderLine_ = line.number;
  SoftHandInto(softHand_, line.text);
}

void ReportDiagnosis::LostEntry(std::size_t line) {
  lostEntry_ = line;
  lostEntryLines_ = 0;
}

void ReportDiagnosis::HeaderWithoutValue(std::size_t headerLine, bool atEnd) {
  Add(headerLine, FindingKind::kHeaderWithoutValue, [atEnd] {
    return std::string(atEnd ? "this header is on the report's last line"
                             : "this header is followed directly by another header") +
           ", so it stores nothing";
  });
}

void ReportDiagnosis::Repeated(std::size_t headerLine, std::size_t earlierLine,
                               const HeaderInfo& cell) {
  Add(
      headerLine, FindingKind::kRepeatedEntry,
      [earlierLine] {
        return "this entry is given again (first on " + OnLine(earlierLine) +
               "), and its value replaces the earlier one";
      },
      0, cell);
}

void ReportDiagnosis::SoftStandingStored(std::size_t headerLine, const HeaderInfo& cell) {
  if (headerLine != softHeaderLine_) return;
  const auto [at, added] = storedSoftHands_.try_emplace(softHand_, headerLine);
  if (added) {
    if (storedSoftHands_.size() > kMostSoftHands) storedSoftHands_.erase(at);
    return;
  }
  Repeated(headerLine, std::exchange(at->second, headerLine), cell);
}

void ReportDiagnosis::UnusualValue(const ReportLine& line, std::size_t headerLine) {
  if (!LooksLikeHeader(line.text)) return;
  Add(
      line.number, FindingKind::kLooksLikeHeader,
      [&] {
        return NotAHeader(line.text) + "; it was read as the value of the header on " +
               OnLine(headerLine);
      },
      headerLine);
  LostEntry(line.number);
}

void ReportDiagnosis::UnusualSurrenderLine(const ReportLine& line, std::size_t headerLine,
                                           bool hasColumn) {
  const auto readAs = [headerLine] {
    return "; it was read as the surrender line of the header on " + OnLine(headerLine);
  };
  if (LooksLikeHeader(line.text)) {
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return NotAHeader(line.text) + readAs(); }, headerLine);
    LostEntry(line.number);
  } else if (!hasColumn) {
    Add(
        line.number, FindingKind::kNotASurrenderLine,
        [&] {
          return "a second value line below a header for an up-card of 2 to 6, which has no "
                 "surrender index (" +
                 Quoted(line.text) + ")" + readAs();
        },
        headerLine);
  } else if (FindText(line.text, kSurrenderWord) == std::string_view::npos) {
    Add(
        line.number, FindingKind::kNotASurrenderLine,
        [&] { return "this is no surrender line (" + Quoted(line.text) + ")" + readAs(); },
        headerLine);
  }
}

void ReportDiagnosis::Untaken(const ReportLine& line) {
  if (LooksLikeHeader(line.text)) {
    Add(line.number, FindingKind::kLooksLikeHeader, [&] {
      return NotAHeader(line.text) + "; its entry is lost, and its value belongs to no header";
    });
    LostEntry(line.number);
  } else if (lostEntry_ != 0 && lostEntryLines_ < 2) {
    ++lostEntryLines_;  // the lost entry's value or surrender line, told of with it
  } else if (kValueLineBeginning.Begins(line.text)) {
    Add(line.number, FindingKind::kValueWithoutHeader,
        [&] { return "this value belongs to no header and is ignored: " + Quoted(line.text); });
  }
}

// Everything above was preamble: what was found there no longer matters, but the entries it
// dropped do.
void ReportDiagnosis::PreambleEnds(const ReportLine& line, std::size_t entries) {
  if (description_.size() < kMostDescriptionLines) {
    if (std::string text = DescriptionOf(line.text); !text.empty()) {
      description_.push_back(std::move(text));
    }
  }
  droppedEntries_ += entries;
  findings_.clear();
  leftOut_ = 0;
  if (droppedEntries_ > 0) {
    Add(line.number, FindingKind::kDroppedWithPreamble, [&] {
      return std::to_string(droppedEntries_) +
             (droppedEntries_ == 1 ? " entry above this line is" : " entries above this line are") +
             " dropped with the preamble, since the line begins with \"*\"";
    });
  }
  storedSoftHands_.clear();
  sawHeader_ = false;
  lostEntry_ = 0;
}

void ReportDiagnosis::ReportEnds() {
  if (!sawHeader_ && droppedEntries_ == 0) {
    Add(0, FindingKind::kNoEntry, [] {
      return std::string(
          "no entry found: the report is empty, all noise, or not a strategy-index report");
    });
  }
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

const Finding* ReportDiagnosis::NoteOn(std::size_t line) const {
  // A line read on behalf of that header (a misspelled header taken as its surrender line,
  // say), or else the header's ignored end ("10" read as "1"): what else is found at a
  // header does not explain why it fails.
  auto found = std::find_if(findings_.begin(), findings_.end(),
                            [line](const Finding& finding) { return finding.headerLine == line; });
  if (found == findings_.end()) {
    found = std::find_if(findings_.begin(), findings_.end(), [line](const Finding& finding) {
      return finding.line == line && finding.kind == FindingKind::kIgnoredCharacters;
    });
  }
  return found == findings_.end() ? nullptr : &*found;
}

}  // namespace zqv
