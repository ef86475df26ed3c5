/*
 * Builds the wording of findings by joining fixed text with line numbers and quoted report text.
 * Clauses that several sentences share stand in the unnamed namespace, so that one event is worded
 * alike wherever it is told. Some functions return whole sentences, others fragments that open
 * with a separator or fit into the middle of a sentence, so a change to spacing or punctuation
 * must be matched where the piece is joined. LabelledFinding puts the line number and cell name
 * before a finished message.
 */
#include "core/diagnosis/finding_sentences.h"

#include "core/diagnosis/index_value.h"
#include "core/diagnosis/look_alikes.h"
#include "core/text/shortened_line.h"
#include "core/text/text_ops.h"

namespace zqv {

std::string LabelledFinding(const Finding& finding, std::string_view cellName) {
  // Without a line there is no label at all, so a given cellName is left out too.
  if (finding.line == 0) return finding.message;
  std::string labelled = "Line " + std::to_string(finding.line);
  if (!cellName.empty()) labelled.append(", ").append(cellName);
  return labelled.append(": ").append(finding.message);
}

}  // namespace zqv

namespace zqv::sentences {
namespace {

// In lower case and without "on", so that it fits mid-sentence: after "on " in most sentences,
// after "reads " in ReadsLine.
std::string OnLine(std::size_t line) { return Joined({"line ", std::to_string(line)}); }

// Ends without punctuation, since the three LooksLikeHeader sentences each add "; " and what
// became of the line.
std::string NotAHeader(std::string_view line) {
  return Joined({"this looks like a header but is none (", QuotedLine(line), ")"});
}

// A clause with its own subject, so it can follow "; ", "but " or "and ". `headerLine` is the line
// of the header that took the value, not of the value itself.
std::string ReadAsValueOf(std::size_t headerLine) {
  return Joined({"it was read as the value of the header on ", OnLine(headerLine)});
}

std::string ReadAsSurrenderLineOf(std::size_t headerLine) {
  return Joined({"it was read as the surrender line of the header on ", OnLine(headerLine)});
}

// Quotes the text in full, where QuotedLine shortens it, so it suits short pieces such as a phrase
// or a prefix.
std::string Quoted(std::string_view text) { return Joined({"\"", text, "\""}); }

}  // namespace

std::string NoEntry() {
  return "no entry found: the report is empty, all noise, or not a strategy-index report";
}

std::string GivenAgain(std::size_t earlierLine) {
  return Joined({"this entry is given again (first on ", OnLine(earlierLine),
                 "), and its value replaces the earlier one"});
}

std::string HeaderWithoutValue(bool onLastLine) {
  return Joined({onLastLine ? "this header is on the report's last line"
                            : "this header is followed directly by another header",
                 ", so it stores nothing"});
}

std::string LooksLikeHeaderReadAsValue(std::string_view line, std::size_t headerLine) {
  return Joined({NotAHeader(line), "; ", ReadAsValueOf(headerLine)});
}

std::string LooksLikeHeaderReadAsSurrenderLine(std::string_view line, std::size_t headerLine) {
  return Joined({NotAHeader(line), "; ", ReadAsSurrenderLineOf(headerLine)});
}

std::string LooksLikeHeaderUntaken(std::string_view line) {
  return Joined({NotAHeader(line), "; its entry is lost, and its value belongs to no header"});
}

// The caller must keep the arguments in step, as nothing here compares them. With upCard "7",
// reduced "AB7C" and ignored "C", the sentence names 7 as the third character of "AB7C", "C" as
// ignored, and soft standing against 7 as replaced.
std::string UpCardFromThirdCharacter(std::string_view upCard, std::string_view reduced,
                                     std::string_view ignored) {
  return Joined({"this header is read as up-card ", upCard, " (the third character of ",
                 Quoted(reduced), "); ", Quoted(ignored),
                 " is ignored, and the value replaces soft standing against ", upCard});
}

std::string IgnoredEnd(std::string_view ignored, std::string_view line,
                       const std::optional<std::string>& writtenOtherwise) {
  // Both last pieces are empty when writtenOtherwise is, so "; it has " never stands without its
  // ending.
  return Joined({"the end of this header, ", Quoted(ignored), ", is ignored: ", QuotedLine(line),
                 writtenOtherwise ? "; it has " : "", writtenOtherwise.value_or("")});
}

std::string DroppedWithPreamble(std::size_t entries) {
  // Only a count of 1 takes the singular; 0 would read "0 entries above this line are".
  return Joined({std::to_string(entries),
                 entries == 1 ? " entry above this line is" : " entries above this line are",
                 " dropped with the preamble, since the line begins with \"*\""});
}

std::string HeaderDroppedAsNoise(std::string_view phrase, std::string_view line) {
  return Joined({"this header holds the noise phrase ", Quoted(phrase),
                 " and is dropped with the noise: ", QuotedLine(line)});
}

std::string ValueWithoutHeader(std::string_view line) {
  return Joined({"this value belongs to no header and is ignored: ", QuotedLine(line)});
}

// The range 2 to 6 is fixed in the text, so this sentence is true only for headers with such an
// up-card.
std::string SurrenderLineWithoutColumn(std::string_view line, std::size_t headerLine) {
  return Joined(
      {"a second value line below a header for an up-card of 2 to 6, which has no "
       "surrender index (",
       QuotedLine(line), "); ", ReadAsSurrenderLineOf(headerLine)});
}

std::string NoSurrenderLine(std::optional<std::string_view> but, std::string_view line,
                            std::size_t headerLine) {
  // With kWordsOfTheReport this reads "this is no surrender line but words of the report (...)";
  // without `but` both pieces are empty and the quoted line follows at once.
  return Joined({"this is no surrender line", but ? " but " : "", but.value_or(""), " (",
                 QuotedLine(line), "); ", ReadAsSurrenderLineOf(headerLine)});
}

// Takes no line to quote, since spaces in quotes would tell the player nothing.
std::string SpacesAsSurrenderLine(std::size_t headerLine) {
  return Joined(
      {"this line of spaces is no surrender line, but ", ReadAsSurrenderLineOf(headerLine)});
}

// `what` follows "this ", so it must be a bare noun such as kValueLine or kSurrenderLine.
std::string OtherPrefix(std::string_view what, std::string_view prefix, std::string_view line) {
  return Joined({"this ", what, " does not begin with ", Quoted(prefix), " (", QuotedLine(line),
                 "); its whole text is stored"});
}

std::string CutVerdict(std::string_view what, std::string_view line) {
  return Joined({"this ", what, " is the beginning of a verdict alone (", QuotedLine(line), ")"});
}

std::string SpacesAsValue(std::size_t headerLine) {
  return Joined({"this line of spaces is no value, but ", ReadAsValueOf(headerLine)});
}

// `itIs` follows "but " and brings its own article where it needs one, as kNoiseWrittenOtherwise
// does and kWordsOfTheReport does not.
std::string NoValueLine(std::string_view itIs, std::string_view line, std::size_t headerLine) {
  return Joined({"this is no value line but ", itIs, " (", QuotedLine(line), "), and ",
                 ReadAsValueOf(headerLine)});
}

// Gives the more exact reason first: a look-alike found in the value is named together with what
// belongs in its place. Only when there is none does the sentence fall back on describing what a
// value looks like.
std::string NoIndex(std::string_view value) {
  if (const std::optional<LookAlike> lookAlike = LookAlikeIn(value)) {
    // An empty `belongs` means there is nothing to name as the right text, and joining it anyway
    // would leave a gap between "where" and "belongs".
    const std::string belongs = lookAlike->belongs.empty()
                                    ? std::string(" where nothing belongs")
                                    : Joined({" where ", lookAlike->belongs, " belongs"});
    return Joined({"this value, ", QuotedLine(value), ", holds ", lookAlike->name, belongs,
                   ", and is stored as it stands: it is no index"});
  }
  return Joined({"this value, ", QuotedLine(value),
                 ", is stored as it stands but is no index: ", kWhatAValueLooksLike});
}

// `quoted` already carries its quote marks and is joined as it is; passing it through QuotedLine
// here would quote it twice.
std::string NotAValueLine(std::string_view quoted, std::size_t headerLine) {
  return Joined({"this line, ", quoted, ", is no value line, but ", ReadAsValueOf(headerLine)});
}

// The halves are quoted apart, so each is shortened on its own and the reader sees where one line
// ends and the other begins.
std::string RunTogether(std::string_view first, std::string_view second, std::size_t headerLine) {
  return Joined({"this line is two run together, ", QuotedLine(first), " and ", QuotedLine(second),
                 ", and ", ReadAsValueOf(headerLine)});
}

std::string SurrenderLineAsIndex(std::string_view line, std::size_t headerLine) {
  return Joined({"this is a surrender line (", QuotedLine(line),
                 "), read as the index of the header on ", OnLine(headerLine),
                 ": that entry's index line is missing, and its surrender index is stored as its "
                 "index"});
}

// `others` leaves this entry out of the count. The wording is plural only, so 1 would read "1
// other hard-standing entries".
std::string SurrenderLineMissing(std::size_t others) {
  return Joined({"this entry has no surrender line, though ", std::to_string(others),
                 " other hard-standing entries against 7 to A have one; its surrender cell stays "
                 "empty"});
}

std::string ValueDroppedNoneWaiting(std::string_view phrase) {
  return Joined({"this value line holds the noise phrase ", Quoted(phrase),
                 " and is dropped with the noise; no header was waiting for it"});
}

std::string ValueDroppedFromHeader(std::string_view phrase, std::size_t headerLine,
                                   std::string_view fate) {
  return Joined({"this value line holds the noise phrase ", Quoted(phrase),
                 " and is dropped with the noise, so the header on ", OnLine(headerLine), " ",
                 fate});
}

std::string ReadsTheNextLine() { return "reads the next line in its place"; }
std::string StoresNothing() { return "stores nothing"; }
std::string ReadsLine(std::size_t line) {
  return Joined({"reads ", OnLine(line), " in its place"});
}

std::string ReportCutShort() {
  return "the report seems to end in the middle of a line; entries after it are missing";
}

// `fromLine` is the entry before the gap, and "this one" is the entry after it, on the finding's
// own line.
std::string EntriesSkipped(std::string_view title, std::size_t fromLine, std::string_view first,
                           std::string_view last, std::size_t cells) {
  // Each form ends in its verb, so that " no entry" below fits both. One cell uses `first` alone
  // and ignores `last`; three give "3 cells, " and the first and last names, then "have".
  const std::string skipped =
      cells == 1 ? Joined({first, " has"})
                 : Joined({std::to_string(cells), " cells, ", first, " to ", last, ", have"});
  return Joined({"the entries of ", title, " go from ", OnLine(fromLine),
                 " to this one, in their order, and ", skipped,
                 " no entry, though the entries around them do: a page or a block of the report "
                 "may be lost"});
}

// `says` follows "has ", so its pieces are noun phrases, such as kTabForSpace or what the three
// functions below return.
std::string WrittenOtherwise(std::string_view says, std::string_view line) {
  return Joined({"this header has ", says, " (", QuotedLine(line), ")"});
}

std::string WrittenWhereReportsWrite(std::string_view written, std::string_view usual) {
  return Joined({Quoted(written), " where reports write ", Quoted(usual)});
}

std::string WrittenWhereBelongs(std::string_view written, std::string_view usual) {
  return Joined({Quoted(written), " where ", Quoted(usual), " belongs"});
}

// The order is turned round: `after` is the text that follows `word` in the header, yet it is
// named first.
std::string TextAfter(std::string_view after, std::string_view word) {
  return Joined({Quoted(after), " after ", Quoted(word)});
}

// Opens with "; " because it is appended to a message, and "that header" relies on the message
// having named the header already.
std::string PushedSurrenderLine(std::size_t line) {
  return Joined({"; below it, ", OnLine(line), " was read as that header's surrender line"});
}

std::string PushedToNoHeader(std::size_t line, bool andAnother) {
  return andAnother ? Joined({", and ", OnLine(line), " belongs to no header"})
                    : Joined({"; the line below it, ", OnLine(line),
                              ", belongs to no header and is ignored"});
}

}  // namespace zqv::sentences
