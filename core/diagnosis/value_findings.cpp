// The diagnosis of the lines read as values and surrender lines, of the lines an entry misses,
// and of a report that ends in the middle of a line.
#include <string>

#include "core/diagnosis/header_likeness.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/diagnosis/value_likeness.h"
#include "core/report/report_wording.h"
#include "core/text/shortened_line.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

std::string OnLine(std::size_t line) { return "line " + std::to_string(line); }

std::string NotAHeader(std::string_view line) {
  return "this looks like a header but is none (" + QuotedLine(line) + ")";
}

std::string ReadAsValueOf(std::size_t headerLine) {
  return "it was read as the value of the header on " + OnLine(headerLine);
}

std::string ReadAsSurrenderLineOf(std::size_t headerLine) {
  return "it was read as the surrender line of the header on " + OnLine(headerLine);
}

// What a line that is no value line is, in a finding's words.
std::string WhatItIs(ReportText text) {
  return text == ReportText::kWords ? "words of the report" : "a noise line written otherwise";
}

// Whether a last line that no line break ends reads as a piece of a line: a header, a value
// line or a noise line not written whole.
bool ReadsAsUnfinished(const ReportLine& line, const LinePhrases& phrases) {
  if (phrases.noise || line.text.starts_with(kPreambleMark)) return false;
  if (phrases.kind != HeaderKind::kValueLine) return !phrases.usual;
  if (phrases.plainValue) {
    return !phrases.plainValue->verdict && !IsIndexNumber(phrases.plainValue->rest);
  }
  const std::optional<ReportText> found = ReportTextIn(line.text, kIndexPrefix);
  const bool piece = found == ReportText::kNoiseLine || found == ReportText::kCutVerdict;
  return piece || ReadsAsCutOff(line.text);
}

}  // namespace

void ReportDiagnosis::LastLineUnterminated(const ReportLine& line, const LinePhrases& phrases) {
  lastLine_ = LastLine{line.number, ReadsAsUnfinished(line, phrases)};
}

bool ReportDiagnosis::EndsCutShort(const ReportLine& line, bool readsAsReportText,
                                   std::size_t takenBy) {
  if (!lastLine_ || line.number != lastLine_->number) return false;
  if (!readsAsReportText && !lastLine_->unfinished) return false;
  lastLine_->cut = true;
  lastLine_->takenBy = takenBy;
  return true;
}

void ReportDiagnosis::ValueDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases,
                                          const HeaderOnLine& waiting) {
  if (droppedValue_) TellDroppedValue("reads the next line in its place");
  if (waiting.line != 0) {
    droppedValue_ = DroppedValue{line.number, std::string(NoisePhrase(phrases)), waiting.line};
    return;
  }
  Add(line.number, FindingKind::kValueDroppedAsNoise, [&] {
    return "this value line holds the noise phrase \"" + std::string(NoisePhrase(phrases)) +
           "\" and is dropped with the noise; no header was waiting for it";
  });
}

void ReportDiagnosis::TellDroppedValue(std::string_view fate) {
  const DroppedValue dropped = *droppedValue_;
  droppedValue_.reset();
  Add(
      dropped.line, FindingKind::kValueDroppedAsNoise,
      [&] {
        return "this value line holds the noise phrase \"" + dropped.phrase +
               "\" and is dropped with the noise, so the header on " + OnLine(dropped.headerLine) +
               " " + std::string(fate);
      },
      Concerns(dropped.headerLine));
}

void ReportDiagnosis::Displaces(std::size_t finding, const HeaderOnLine& header, bool pushesTwo) {
  displacing_ = Displacing{finding, header.line, pushesTwo};
}

bool ReportDiagnosis::ToldAsPushed(std::string_view how) {
  if (!displacing_ || displacing_->told == (displacing_->pushesTwo ? 2 : 1)) return false;
  if (displacing_->finding != kNone) findings_[displacing_->finding].message.append(how);
  ++displacing_->told;
  return true;
}

void ReportDiagnosis::UnusualValue(const ReportLine& line, const HeaderOnLine& header) {
  if (droppedValue_ && droppedValue_->headerLine == header.line) {
    TellDroppedValue("reads " + OnLine(line.number) + " in its place");
  }
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true, header.line)) return;
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return NotAHeader(line.text) + "; " + ReadAsValueOf(header.line); },
        Concerns(header.line, header.info));
    return LostEntry(line.number);
  }
  ValueReadAsReportText(line, header);
}

void ReportDiagnosis::ValueReadAsReportText(const ReportLine& line, const HeaderOnLine& header) {
  const std::optional<ReportText> found = ReportTextIn(line.text, kIndexPrefix);
  if (EndsCutShort(line, found.has_value(), header.line) || !found) return;
  const Concerns concerns(header.line, header.info);
  const auto add = [&](FindingKind kind, auto message) {
    return Add(line.number, kind, message, concerns);
  };
  const std::string quoted = QuotedLine(line.text);
  const bool hardStanding = header.info.kind == HeaderKind::kHardStanding;
  switch (*found) {
    case ReportText::kSurrenderLine:
      add(FindingKind::kIndexLineMissing, [&] {
        return "this is a surrender line (" + quoted + "), read as the index of the header on " +
               OnLine(header.line) +
               ": that entry's index line is missing, and its surrender index is stored as its "
               "index";
      });
      explainedHeader_ = header.line;
      return;
    case ReportText::kOtherPrefix:
      add(FindingKind::kReportTextAsValue, [&] {
        return "this value line does not begin with \"" + std::string(kIndexPrefix) + "\" (" +
               quoted + "); its whole text is stored";
      });
      return;
    case ReportText::kCutVerdict:
      add(FindingKind::kReportTextAsValue,
          [&] { return "this value is the beginning of a verdict alone (" + quoted + ")"; });
      return;
    case ReportText::kSpaces:
      return Displaces(
          add(FindingKind::kReportTextAsValue,
              [&] { return "this line of spaces is no value, but " + ReadAsValueOf(header.line); }),
          header, hardStanding);
    case ReportText::kNoiseLine:
    case ReportText::kIndexLine:
    case ReportText::kWords:
      return Displaces(add(FindingKind::kReportTextAsValue,
                           [&] {
                             return "this is no value line but " + WhatItIs(*found) + " (" +
                                    quoted + "), and " + ReadAsValueOf(header.line);
                           }),
                       header, hardStanding);
  }
}

void ReportDiagnosis::UnusualSurrenderLine(const ReportLine& line, const HeaderOnLine& header,
                                           bool hasColumn) {
  if (displacing_ && displacing_->headerLine == header.line && displacing_->told == 0 &&
      ToldAsPushed("; below it, " + OnLine(line.number) +
                   " was read as that header's surrender line")) {
    return;
  }
  const Concerns concerns(header.line, header.info, true);
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true, header.line)) return;
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return NotAHeader(line.text) + "; " + ReadAsSurrenderLineOf(header.line); },
        concerns);
    return LostEntry(line.number);
  }
  if (!hasColumn) {
    if (EndsCutShort(line, false, header.line)) return;
    Add(
        line.number, FindingKind::kNotASurrenderLine,
        [&] {
          return "a second value line below a header for an up-card of 2 to 6, which has no "
                 "surrender index (" +
                 QuotedLine(line.text) + "); " + ReadAsSurrenderLineOf(header.line);
        },
        Concerns(header.line));
    return;
  }
  SurrenderReadAsReportText(line, header);
}

void ReportDiagnosis::SurrenderReadAsReportText(const ReportLine& line,
                                                const HeaderOnLine& header) {
  const std::optional<ReportText> found = ReportTextIn(line.text, kSurrenderPrefix);
  if (EndsCutShort(line, found.has_value(), header.line)) return;
  const Concerns concerns(header.line, header.info, true);
  const std::string quoted = QuotedLine(line.text);
  const auto add = [&](FindingKind kind, auto message) {
    return Add(line.number, kind, message, concerns);
  };
  const auto noSurrenderLine = [&](std::string_view but) {
    return add(FindingKind::kNotASurrenderLine, [&] {
      return "this is no surrender line" + std::string(but) + " (" + quoted + "); " +
             ReadAsSurrenderLineOf(header.line);
    });
  };
  if (!found) {
    if (FindText(line.text, kSurrenderWord) == std::string_view::npos) noSurrenderLine("");
    return;
  }
  switch (*found) {
    case ReportText::kOtherPrefix:
      add(FindingKind::kReportTextAsValue, [&] {
        return "this surrender line does not begin with \"" + std::string(kSurrenderPrefix) +
               "\" (" + quoted + "); its whole text is stored";
      });
      return;
    case ReportText::kCutVerdict:
      add(FindingKind::kReportTextAsValue, [&] {
        return "this surrender index is the beginning of a verdict alone (" + quoted + ")";
      });
      return;
    case ReportText::kSpaces:
      return Displaces(add(FindingKind::kNotASurrenderLine,
                           [&] {
                             return "this line of spaces is no surrender line, but " +
                                    ReadAsSurrenderLineOf(header.line);
                           }),
                       header, false);
    case ReportText::kIndexLine:
      return Displaces(noSurrenderLine(""), header, false);
    case ReportText::kNoiseLine:
    case ReportText::kSurrenderLine:
    case ReportText::kWords:
      return Displaces(noSurrenderLine(" but " + WhatItIs(*found)), header, false);
  }
}

void ReportDiagnosis::SurrenderLineMissing(const HeaderOnLine& header, bool atEnd) {
  if (header.line == explainedHeader_) return;
  if (atEnd && lastLine_) {
    withoutSurrenderAtEnd_ = header;  // the report's end tells of it
    return;
  }
  ++withoutSurrenderCount_;
  if (withoutSurrender_.size() < kMostFindings) withoutSurrender_.push_back(header);
}

void ReportDiagnosis::Untaken(const ReportLine& line) {
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true)) return;
    Add(line.number, FindingKind::kLooksLikeHeader, [&] {
      return NotAHeader(line.text) + "; its entry is lost, and its value belongs to no header";
    });
    return LostEntry(line.number);
  }
  if (lostEntry_ != 0 && lostEntryLines_ < 2) {
    ++lostEntryLines_;  // the lost entry's value or surrender line, told of with it
    return;
  }
  const bool valueLine = kValueLineBeginning.Begins(line.text);
  if (valueLine && displacing_) {
    const std::string pushed = displacing_->pushesTwo && displacing_->told == 1
                                   ? ", and " + OnLine(line.number) + " belongs to no header"
                                   : "; the line below it, " + OnLine(line.number) +
                                         ", belongs to no header and is ignored";
    if (ToldAsPushed(pushed)) return;
  }
  if (EndsCutShort(line, false)) return;
  if (valueLine) {
    Add(line.number, FindingKind::kValueWithoutHeader,
        [&] { return "this value belongs to no header and is ignored: " + QuotedLine(line.text); });
  }
}

void ReportDiagnosis::TellReportEnd(const PairingTotals& totals) {
  const bool surrenderLinesAreMissed = totals.surrenderLines > withoutSurrenderCount_ + 1;
  if (lastLine_ && (lastLine_->unfinished || lastLine_->cut || lastLine_->headerFailed ||
                    waitingAtEnd_ != 0 || (withoutSurrenderAtEnd_ && surrenderLinesAreMissed))) {
    Add(
        lastLine_->number, FindingKind::kReportCutShort,
        [] {
          return std::string(
              "the report seems to end in the middle of a line; entries after it are missing");
        },
        Concerns(lastLine_->headerFailed ? lastLine_->number : lastLine_->takenBy));
    return;
  }
  if (waitingAtEnd_ != 0) {
    Add(waitingAtEnd_, FindingKind::kHeaderWithoutValue, [] {
      return std::string("this header is on the report's last line, so it stores nothing");
    });
  }
  if (withoutSurrenderAtEnd_) {
    ++withoutSurrenderCount_;
    withoutSurrender_.push_back(*withoutSurrenderAtEnd_);
  }
}

void ReportDiagnosis::TellMissingSurrenderLines(const PairingTotals& totals) {
  // Reports without surrender lines are many; a line missing shows where most entries have one.
  if (totals.surrenderLines <= withoutSurrenderCount_) return;
  for (const HeaderOnLine& header : withoutSurrender_) {
    Add(
        header.line, FindingKind::kSurrenderLineMissing,
        [&] {
          const bool one = totals.surrenderLines == 1;
          return "this entry has no surrender line, though " +
                 std::to_string(totals.surrenderLines) +
                 (one ? " other hard-standing entry against 7 to A has one"
                      : " other hard-standing entries against 7 to A have one") +
                 "; its surrender cell stays empty";
        },
        Concerns(header.line, header.info, true));
  }
}

}  // namespace zqv
