// The diagnosis of the lines read as values and surrender lines, of the lines an entry misses,
// and of a report that ends in the middle of a line.
#include <string>
#include <utility>

#include "core/diagnosis/finding_sentences.h"
#include "core/diagnosis/header_likeness.h"
#include "core/diagnosis/index_value.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/diagnosis/value_likeness.h"
#include "core/report/report_wording.h"
#include "core/text/shortened_line.h"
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
  // Noise lines and lines that begin with the preamble mark are taken as whole, so a report that
  // merely ends on one without a line break is not told as cut short.
  if (phrases.noise || line.text.starts_with(kPreambleMark)) return false;
  if (phrases.kind != HeaderKind::kValueLine) return !phrases.usual;
  // After the prefix, a verdict or a value that passes IsIndexValue is whole. A prefix with
  // nothing after it, or with something that is neither, is a piece.
  if (phrases.plainValue) {
    const std::string_view rest = phrases.plainValue->rest;
    return !phrases.plainValue->verdict && (rest.empty() || !IsIndexValue(rest));
  }
  // Being report text is not enough here: words or another prefix may still be a whole line. Only
  // a noise line written otherwise, a cut verdict, or a beginning that ReadsAsCutOff knows counts
  // as a piece.
  const std::optional<ReportText> found = ReportTextIn(line.text, kIndexPrefix);
  const bool piece = found == ReportText::kNoiseLine || found == ReportText::kCutVerdict;
  return piece || ReadsAsCutOff(line.text);
}

}  // namespace

// Only notes the line. EndsCutShort compares later lines with this note, so it has to be made
// before the same line is handed on as a value, a surrender line or an untaken line.
void ReportDiagnosis::LastLineUnterminated(const ReportLine& line, const LinePhrases& phrases) {
  lastLine_ = LastLine{line.number, ReadsAsUnfinished(line, phrases)};
}

// True tells the caller to add no finding of its own: the line is then covered by the single
// finding TellReportEnd makes. `takenBy` stays 0 where no header read the line.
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
  // There is room for one dropped value only, so the one before is told before it is overwritten.
  if (below_.droppedValue) TellDroppedValue(sentences::ReadsTheNextLine());
  if (waiting.line != 0) {
    below_.droppedValue =
        DroppedValue{line.number, std::string(NoisePhrase(phrases)), waiting.line};
    return;
  }
  Add(line.number, FindingKind::kValueDroppedAsNoise,
      [&] { return sentences::ValueDroppedNoneWaiting(NoisePhrase(phrases)); });
}

void ReportDiagnosis::TellDroppedValue(std::string_view fate) {
  // Copied before the reset, since the message below still reads it. The reset also lets
  // HeaderRead take its short path for plain headers again.
  const DroppedValue dropped = *below_.droppedValue;
  below_.droppedValue.reset();
  Add(
      dropped.line, FindingKind::kValueDroppedAsNoise,
      [&] { return sentences::ValueDroppedFromHeader(dropped.phrase, dropped.headerLine, fate); },
      Concerns(dropped.headerLine));
}

// Replaces whatever line was displacing before. `finding` may be kNone; the pushed lines are then
// still counted, so that they get no findings of their own.
void ReportDiagnosis::Displaces(std::size_t finding, const HeaderOnLine& header, bool pushesTwo) {
  below_.displacing = Displacing{finding, header.line, pushesTwo};
}

bool ReportDiagnosis::ToldAsPushed(std::string_view how) {
  std::optional<Displacing>& displacing = below_.displacing;
  // A line in a value's place below a hard-standing header pushes two lines: the value line is
  // read as the surrender line (told becomes 1), and the surrender line finds no header (told
  // becomes 2). A third line gets false and is judged by itself. Elsewhere the limit is 1.
  if (!displacing || displacing->told == (displacing->pushesTwo ? 2 : 1)) return false;
  if (displacing->finding != kNone) below_.findings[displacing->finding].message.append(how);
  ++displacing->told;
  return true;
}

void ReportDiagnosis::UnusualValue(const ReportLine& line, const HeaderOnLine& header) {
  // The header has now read a line, so the fate of the value dropped while it waited is known and
  // can be told.
  if (below_.droppedValue && below_.droppedValue->headerLine == header.line) {
    TellDroppedValue(sentences::ReadsLine(line.number));
  }
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true, header.line)) return;
    Add(
        line.number, FindingKind::kLooksLikeHeader,
        [&] { return sentences::LooksLikeHeaderReadAsValue(line.text, header.line); },
        Concerns(header.line, header.info));
    // From here Untaken passes over up to two lines, the value and surrender line of the entry
    // whose header was lost, until a header that is read clears the state.
    return LostEntry(line.number);
  }
  ValueReadAsReportText(line, header);
}

void ReportDiagnosis::ValueReadAsReportText(const ReportLine& line, const HeaderOnLine& header) {
  const std::optional<ReportText> found = ReportTextIn(line.text, kIndexPrefix);
  if (EndsCutShort(line, found.has_value(), header.line)) return;
  const Concerns concerns(header.line, header.info);
  const bool hardStanding = header.info.kind == HeaderKind::kHardStanding;
  // Two lines run together ("+5Determined surrender index: -1"): a value line begins inside it.
  if (const std::size_t second = FindText(line.text, kValueLineStart, 1);
      second != std::string_view::npos) {
    const std::size_t finding = Add(
        line.number, FindingKind::kReportTextAsValue,
        [&] {
          return sentences::RunTogether(line.text.substr(0, second), line.text.substr(second),
                                        header.line);
        },
        concerns);
    // Its surrender line, run into it, is told with it.
    if (kSurrenderLineBeginning.Begins(line.text.substr(second))) {
      // Keeps SurrenderLineMissing from telling the same lost line a second time.
      below_.explainedHeader = header.line;
    }
    return Displaces(finding, header, hardStanding);
  }
  // The prefix is right here and no verdict is cut, so only what follows the prefix is left to
  // check.
  if (!found && line.text.starts_with(kIndexPrefix)) return NoIndex(line, kIndexPrefix, concerns);
  if (!found) {
    // Nothing marks this line as wrong yet. It is counted as a bare value and kept as a suspect,
    // which only the next line can confirm; ConfirmSuspect also weighs the count.
    ++below_.bareValues;
    below_.suspect = Suspect{line.number, QuotedLine(line.text), header, hardStanding};
    return;
  }
  const auto add = [&](FindingKind kind, auto message) {
    return Add(line.number, kind, message, concerns);
  };
  switch (*found) {
    case ReportText::kSurrenderLine:
      // The surrender line stands where the value should, so the index line is what the entry
      // lacks. No surrender line can follow, hence the header is marked as explained.
      add(FindingKind::kIndexLineMissing,
          [&] { return sentences::SurrenderLineAsIndex(line.text, header.line); });
      below_.explainedHeader = header.line;
      return;
    // A misspelled prefix, like a cut verdict below, is still the entry's own value line. It
    // pushes nothing out of place, so Displaces is not called.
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
    // Asked with kIndexPrefix, ReportTextIn gives kSurrenderLine for the other kind of line, so
    // kIndexLine does not come up here.
    case ReportText::kNoiseLine:
    case ReportText::kIndexLine:
    case ReportText::kWords:
      return Displaces(
          add(FindingKind::kReportTextAsValue,
              [&] { return sentences::NoValueLine(WhatItIs(*found), line.text, header.line); }),
          header, hardStanding);
  }
}

void ReportDiagnosis::ConfirmSuspect(const ReportLine& line) {
  if (!below_.suspect) return;
  // Taken out whether or not it is confirmed, because only the line right below a suspect can show
  // it to be no value.
  const Suspect suspect = *std::exchange(below_.suspect, std::nullopt);
  // An index line, in a report that writes most of its values with their prefix (a report
  // typed with bare values has its bare ones right, and a prefixed line is the odd one).
  if (!kValueLineBeginning.Begins(line.text) || kSurrenderLineBeginning.Begins(line.text) ||
      below_.bareValues > below_.headers - below_.bareValues) {
    // With 10 headers read, 6 bare values outnumber the other 4 and the suspect is let go; with 5
    // against 5 or fewer bare ones it is told.
    return;
  }
  const std::size_t finding = Add(
      suspect.line, FindingKind::kReportTextAsValue,
      [&] { return sentences::NotAValueLine(suspect.quoted, suspect.header.line); },
      Concerns(suspect.header.line, suspect.header.info));
  Displaces(finding, suspect.header, suspect.hardStanding);
}

void ReportDiagnosis::NoIndex(const ReportLine& line, std::string_view prefix,
                              const Concerns& concerns) {
  // Both callers have checked that the line starts with `prefix`, so the cut stays within the
  // text.
  const std::string_view value = line.text.substr(prefix.size());
  if (IsIndexValue(value)) return;
  Add(
      line.number, FindingKind::kReportTextAsValue, [&] { return sentences::NoIndex(value); },
      concerns);
}

void ReportDiagnosis::UnusualSurrenderLine(const ReportLine& line, const HeaderOnLine& header,
                                           bool hasColumn) {
  ConfirmSuspect(line);
  if (below_.displacing && below_.displacing->headerLine == header.line &&
      below_.displacing->told == 0 && ToldAsPushed(sentences::PushedSurrenderLine(line.number))) {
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
  // The finding names the header but no cell, and the line's text is not examined further.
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
  if (!found && line.text.starts_with(kSurrenderPrefix)) {
    return NoIndex(line, kSurrenderPrefix, concerns);
  }
  const auto add = [&](FindingKind kind, auto message) {
    return Add(line.number, kind, message, concerns);
  };
  const auto noSurrenderLine = [&](std::optional<std::string_view> but) {
    return add(FindingKind::kNotASurrenderLine,
               [&] { return sentences::NoSurrenderLine(but, line.text, header.line); });
  };
  if (!found) {
    // Text of no known kind that still holds the surrender word is let through without a finding.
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
      // The header has its value already, so only the surrender line can be pushed: one line, not
      // two.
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
  if (header.line == below_.explainedHeader) return;
  // Without a closing line break the surrender line may simply have been cut off. TellReportEnd
  // decides between that and an entry that lacks one.
  if (atEnd && lastLine_) {
    below_.withoutSurrenderAtEnd = header;  // the report's end tells of it
    return;
  }
  // The count goes on past the list's limit, because it is compared with the number of surrender
  // lines in the whole report.
  ++below_.withoutSurrenderCount;
  if (below_.withoutSurrender.size() < kMostFindings) below_.withoutSurrender.push_back(header);
}

void ReportDiagnosis::Untaken(const ReportLine& line) {
  if (LooksLikeHeader(line.text)) {
    if (EndsCutShort(line, true)) return;
    Add(line.number, FindingKind::kLooksLikeHeader,
        [&] { return sentences::LooksLikeHeaderUntaken(line.text); });
    return LostEntry(line.number);
  }
  // Comes before ConfirmSuspect and the value check, so the lines of a lost entry neither confirm
  // a suspect nor are told as values without a header.
  if (below_.lostEntry != 0 && below_.lostEntryLines < 2) {
    ++below_.lostEntryLines;  // the lost entry's value or surrender line, told of with it
    return;
  }
  ConfirmSuspect(line);
  const bool valueLine = kValueLineBeginning.Begins(line.text);
  if (valueLine && below_.displacing) {
    // Worked out before ToldAsPushed, which raises `told`.
    const bool second = below_.displacing->pushesTwo && below_.displacing->told == 1;
    if (ToldAsPushed(sentences::PushedToNoHeader(line.number, second))) return;
  }
  if (EndsCutShort(line, false)) return;
  if (valueLine) {
    Add(line.number, FindingKind::kValueWithoutHeader,
        [&] { return sentences::ValueWithoutHeader(line.text); });
  }
}

void ReportDiagnosis::TellReportEnd(const PairingTotals& totals) {
  // The 1 stands for the last entry, not yet counted. With 5 surrender lines and 3 entries
  // without, 5 > 4 makes a missing last one a sign of a cut; with 4 without, 5 > 5 fails.
  const bool surrenderLinesAreMissed = totals.surrenderLines > below_.withoutSurrenderCount + 1;
  if (lastLine_ &&
      (lastLine_->unfinished || lastLine_->cut || lastLine_->headerFailed || waitingAtEnd_ != 0 ||
       (below_.withoutSurrenderAtEnd && surrenderLinesAreMissed))) {
    // This one finding stands for all that the cut caused. The return keeps the waiting header and
    // the last missing surrender line from being told again.
    Add(
        lastLine_->number, FindingKind::kReportCutShort, [] { return sentences::ReportCutShort(); },
        Concerns(lastLine_->headerFailed ? lastLine_->number : lastLine_->takenBy));
    return;
  }
  if (waitingAtEnd_ != 0) {
    Add(waitingAtEnd_, FindingKind::kHeaderWithoutValue,
        [] { return sentences::HeaderWithoutValue(true); });
  }
  // The end shows no cut, so the last entry joins the others. TellMissingSurrenderLines needs this
  // done before it compares the counts.
  if (below_.withoutSurrenderAtEnd) {
    ++below_.withoutSurrenderCount;
    below_.withoutSurrender.push_back(*below_.withoutSurrenderAtEnd);
  }
}

void ReportDiagnosis::TellMissingSurrenderLines(const PairingTotals& totals) {
  // Reports without surrender lines are many; a line missing shows where most entries have one.
  if (totals.surrenderLines <= below_.withoutSurrenderCount) return;
  for (const HeaderOnLine& header : below_.withoutSurrender) {
    Add(
        header.line, FindingKind::kSurrenderLineMissing,
        [&] { return sentences::SurrenderLineMissing(totals.surrenderLines); },
        Concerns(header.line, header.info, true));
  }
}

}  // namespace zqv
