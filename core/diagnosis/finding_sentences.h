#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/diagnosis/finding.h"

namespace zqv {

// A finding as players are shown it, in every front end that lists findings: "Line 12, HARD
// STANDING 16 against T: " and its sentence, where `cellName` names the cell it concerns as the
// chart names it (empty for none), or the sentence alone for the whole report (line 0).
[[nodiscard]] std::string LabelledFinding(const Finding& finding, std::string_view cellName = {});

}  // namespace zqv

// Every sentence a finding says to players, by the kind of finding it is told for, and the
// pieces the diagnosis joins to them (a value dropped with the noise, a line pushed out of
// place, how a header is written otherwise). A line given as `line` is quoted, shortened, in
// the sentence.
namespace zqv::sentences {

// kNoEntry
[[nodiscard]] std::string NoEntry();
// kRepeatedEntry
[[nodiscard]] std::string GivenAgain(std::size_t earlierLine);
// kHeaderWithoutValue: on the report's last line, or followed directly by another header.
[[nodiscard]] std::string HeaderWithoutValue(bool onLastLine);
// kLooksLikeHeader: read as a header's value, as its surrender line, or as neither.
[[nodiscard]] std::string LooksLikeHeaderReadAsValue(std::string_view line, std::size_t headerLine);
[[nodiscard]] std::string LooksLikeHeaderReadAsSurrenderLine(std::string_view line,
                                                             std::size_t headerLine);
[[nodiscard]] std::string LooksLikeHeaderUntaken(std::string_view line);
// kIgnoredCharacters: a soft-standing header whose up-card is its third character, or any
// other header's ignored end, with how it is written otherwise where that reads another cell.
[[nodiscard]] std::string UpCardFromThirdCharacter(std::string_view upCard,
                                                   std::string_view reduced,
                                                   std::string_view ignored);
[[nodiscard]] std::string IgnoredEnd(std::string_view ignored, std::string_view line,
                                     const std::optional<std::string>& writtenOtherwise);
// kDroppedWithPreamble
[[nodiscard]] std::string DroppedWithPreamble(std::size_t entries);
// kHeaderDroppedAsNoise
[[nodiscard]] std::string HeaderDroppedAsNoise(std::string_view phrase, std::string_view line);
// kValueWithoutHeader
[[nodiscard]] std::string ValueWithoutHeader(std::string_view line);
// kNotASurrenderLine: below a header whose up-card has no surrender column; a line that is no
// surrender line, `but` what it is instead where known; a line of spaces.
[[nodiscard]] std::string SurrenderLineWithoutColumn(std::string_view line, std::size_t headerLine);
[[nodiscard]] std::string NoSurrenderLine(std::optional<std::string_view> but,
                                          std::string_view line, std::size_t headerLine);
[[nodiscard]] std::string SpacesAsSurrenderLine(std::size_t headerLine);
// kReportTextAsValue: a value or surrender line (`what`) with another prefix than `prefix`, or
// holding the beginning of a verdict alone; a line of spaces or report text read as a value.
[[nodiscard]] std::string OtherPrefix(std::string_view what, std::string_view prefix,
                                      std::string_view line);
[[nodiscard]] std::string CutVerdict(std::string_view what, std::string_view line);
[[nodiscard]] std::string SpacesAsValue(std::size_t headerLine);
[[nodiscard]] std::string NoValueLine(std::string_view itIs, std::string_view line,
                                      std::size_t headerLine);
// What a line that is neither value nor surrender line is, for NoValueLine and NoSurrenderLine.
inline constexpr std::string_view kWordsOfTheReport = "words of the report";
inline constexpr std::string_view kNoiseWrittenOtherwise = "a noise line written otherwise";
// The names of the two lines of an entry, for OtherPrefix and CutVerdict.
inline constexpr std::string_view kValueLine = "value line";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kSurrenderLine = "surrender line";
inline constexpr std::string_view kSurrenderIndex = "surrender index";
// kReportTextAsValue: a value stored as it stands that is no index as reports write one.
[[nodiscard]] std::string NoIndex(std::string_view value);
// kReportTextAsValue: a line without a value line's prefix, `quoted` as messages quote it,
// read as a value, that the value line below it shows to be none.
[[nodiscard]] std::string NotAValueLine(std::string_view quoted, std::size_t headerLine);
// kReportTextAsValue: two lines run together into one, read as a value.
[[nodiscard]] std::string RunTogether(std::string_view first, std::string_view second,
                                      std::size_t headerLine);
// kIndexLineMissing
[[nodiscard]] std::string SurrenderLineAsIndex(std::string_view line, std::size_t headerLine);
// kSurrenderLineMissing: `others` other hard-standing entries have one (always more than
// one: a line missing is told of only where most entries have one).
[[nodiscard]] std::string SurrenderLineMissing(std::size_t others);
// kValueDroppedAsNoise: no header waiting, or the header on `headerLine` that, as `fate`
// words it, stores nothing or reads another line in its place.
[[nodiscard]] std::string ValueDroppedNoneWaiting(std::string_view phrase);
[[nodiscard]] std::string ValueDroppedFromHeader(std::string_view phrase, std::size_t headerLine,
                                                 std::string_view fate);
[[nodiscard]] std::string ReadsTheNextLine();
[[nodiscard]] std::string StoresNothing();
[[nodiscard]] std::string ReadsLine(std::size_t line);
// kReportCutShort
[[nodiscard]] std::string ReportCutShort();
// kEntriesSkipped: the entries of the table `title` go from the one on `fromLine` to this one,
// and `cells` cells between them, `first` to `last`, have no entry.
[[nodiscard]] std::string EntriesSkipped(std::string_view title, std::size_t fromLine,
                                         std::string_view first, std::string_view last,
                                         std::size_t cells);
// kHeaderWrittenOtherwise: `says` joins the pieces below with " and ".
[[nodiscard]] std::string WrittenOtherwise(std::string_view says, std::string_view line);
inline constexpr std::string_view kTabForSpace = "a tab where a space belongs";
inline constexpr std::string_view kNoBreakSpaceForSpace =
    "a non-breaking space where a space belongs";
inline constexpr std::string_view kZeroWidthSpaceIn = "an invisible zero-width space in it";
inline constexpr std::string_view kQuoteMarkBefore = "a forum's quote mark \">\" before it";
[[nodiscard]] std::string WrittenWhereReportsWrite(std::string_view written,
                                                   std::string_view usual);
[[nodiscard]] std::string WrittenWhereBelongs(std::string_view written, std::string_view usual);
[[nodiscard]] std::string TextAfter(std::string_view after, std::string_view word);

// Joined to a finding of a line read in another's place, as the lines it pushed come: the
// surrender line below, then a value line that belongs to no header (`andAnother` where it is
// the second line pushed).
[[nodiscard]] std::string PushedSurrenderLine(std::size_t line);
[[nodiscard]] std::string PushedToNoHeader(std::size_t line, bool andAnother);

}  // namespace zqv::sentences
