// The diagnosis of the lines read as values and surrender lines, of the lines an entry misses,
// and of a report that ends in the middle of a line.
#include <string>

#include "core/diagnosis/finding_sentences.h"
#include "core/diagnosis/header_likeness.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/diagnosis/value_likeness.h"
#include "core/report/report_wording.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

// What a line that is no value line is, in a finding's words.
std::string_view WhatItIs(ReportText text) {
  return text == ReportText::kWords ? sentences::kWordsOfTheReport
                                    : sentences::kNoiseWrittenOtherwise;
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
  if (droppedValue_) TellDroppedValue(sentences::ReadsTheNextLine());
  if (waiting.line != 0) {
    droppedValue_ = DroppedValue{line.number, std::string(NoisePhrase(phrases)), waiting.line};
    return;
  }
  Add(line.number, FindingKind::kValueDroppedAsNoise,
      [&] { return sentences::ValueDroppedNoneWaiting(NoisePhrase(phrases)); });
}

void ReportDiagnosis::TellDroppedValue(std::string_view fate) {
  const DroppedValue dropped = *droppedValue_;
  droppedValue_.reset();
  Add(
      dropped.line, FindingKind::kValueDroppedAsNoise,
      [&] { return sentences::ValueDroppedFromHeader(dropped.phrase, dropped.headerLine, fate); },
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
    TellDroppedValue(sentences::ReadsLine(line.number));
  }
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true, header.line)) return;
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return sentences::LooksLikeHeaderReadAsValue(line.text, header.line); },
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
  const bool hardStanding = header.info.kind == HeaderKind::kHardStanding;
  switch (*found) {
    case ReportText::kSurrenderLine:
      add(FindingKind::kIndexLineMissing,
          [&] { return sentences::SurrenderLineAsIndex(line.text, header.line); });
      explainedHeader_ = header.line;
      return;
    case ReportText::kOtherPrefix:
      add(FindingKind::kReportTextAsValue,
          [&] { return sentences::OtherPrefix(sentences::kValueLine, kIndexPrefix, line.text); });
      return;
    case ReportText::kCutVerdict:
      add(FindingKind::kReportTextAsValue,
          [&] { return sentences::CutVerdict(sentences::kValue, line.text); });
      return;
    case ReportText::kSpaces:
      return Displaces(add(FindingKind::kReportTextAsValue,
                           [&] { return sentences::SpacesAsValue(header.line); }),
                       header, hardStanding);
    case ReportText::kNoiseLine:
    case ReportText::kIndexLine:
    case ReportText::kWords:
      return Displaces(
          add(FindingKind::kReportTextAsValue,
              [&] { return sentences::NoValueLine(WhatItIs(*found), line.text, header.line); }),
          header, hardStanding);
  }
}

void ReportDiagnosis::UnusualSurrenderLine(const ReportLine& line, const HeaderOnLine& header,
                                           bool hasColumn) {
  if (displacing_ && displacing_->headerLine == header.line && displacing_->told == 0 &&
      ToldAsPushed(sentences::PushedSurrenderLine(line.number))) {
    return;
  }
  const Concerns concerns(header.line, header.info, true);
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true, header.line)) return;
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return sentences::LooksLikeHeaderReadAsSurrenderLine(line.text, header.line); },
        concerns);
    return LostEntry(line.number);
  }
  if (!hasColumn) {
    if (EndsCutShort(line, false, header.line)) return;
    Add(
        line.number, FindingKind::kNotASurrenderLine,
        [&] { return sentences::SurrenderLineWithoutColumn(line.text, header.line); },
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
  const auto add = [&](FindingKind kind, auto message) {
    return Add(line.number, kind, message, concerns);
  };
  const auto noSurrenderLine = [&](std::optional<std::string_view> but) {
    return add(FindingKind::kNotASurrenderLine,
               [&] { return sentences::NoSurrenderLine(but, line.text, header.line); });
  };
  if (!found) {
    if (FindText(line.text, kSurrenderWord) == std::string_view::npos) noSurrenderLine({});
    return;
  }
  switch (*found) {
    case ReportText::kOtherPrefix:
      add(FindingKind::kReportTextAsValue, [&] {
        return sentences::OtherPrefix(sentences::kSurrenderLine, kSurrenderPrefix, line.text);
      });
      return;
    case ReportText::kCutVerdict:
      add(FindingKind::kReportTextAsValue,
          [&] { return sentences::CutVerdict(sentences::kSurrenderIndex, line.text); });
      return;
    case ReportText::kSpaces:
      return Displaces(add(FindingKind::kNotASurrenderLine,
                           [&] { return sentences::SpacesAsSurrenderLine(header.line); }),
                       header, false);
    case ReportText::kIndexLine:
      return Displaces(noSurrenderLine({}), header, false);
    case ReportText::kNoiseLine:
    case ReportText::kSurrenderLine:
    case ReportText::kWords:
      return Displaces(noSurrenderLine(WhatItIs(*found)), header, false);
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
    Add(line.number, FindingKind::kLooksLikeHeader,
        [&] { return sentences::LooksLikeHeaderUntaken(line.text); });
    return LostEntry(line.number);
  }
  if (lostEntry_ != 0 && lostEntryLines_ < 2) {
    ++lostEntryLines_;  // the lost entry's value or surrender line, told of with it
    return;
  }
  const bool valueLine = kValueLineBeginning.Begins(line.text);
  if (valueLine && displacing_) {
    const bool second = displacing_->pushesTwo && displacing_->told == 1;
    if (ToldAsPushed(sentences::PushedToNoHeader(line.number, second))) return;
  }
  if (EndsCutShort(line, false)) return;
  if (valueLine) {
    Add(line.number, FindingKind::kValueWithoutHeader,
        [&] { return sentences::ValueWithoutHeader(line.text); });
  }
}

void ReportDiagnosis::TellReportEnd(const PairingTotals& totals) {
  const bool surrenderLinesAreMissed = totals.surrenderLines > withoutSurrenderCount_ + 1;
  if (lastLine_ && (lastLine_->unfinished || lastLine_->cut || lastLine_->headerFailed ||
                    waitingAtEnd_ != 0 || (withoutSurrenderAtEnd_ && surrenderLinesAreMissed))) {
    Add(
        lastLine_->number, FindingKind::kReportCutShort, [] { return sentences::ReportCutShort(); },
        Concerns(lastLine_->headerFailed ? lastLine_->number : lastLine_->takenBy));
    return;
  }
  if (waitingAtEnd_ != 0) {
    Add(waitingAtEnd_, FindingKind::kHeaderWithoutValue,
        [] { return sentences::HeaderWithoutValue(true); });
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
        [&] { return sentences::SurrenderLineMissing(totals.surrenderLines); },
        Concerns(header.line, header.info, true));
  }
}

}  // namespace zqv
