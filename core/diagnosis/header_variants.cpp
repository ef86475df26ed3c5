#include "core/diagnosis/header_variants.h"

#include <array>
#include <vector>

#include "core/diagnosis/edit_distance.h"
#include "core/diagnosis/finding_sentences.h"
#include "core/diagnosis/header_likeness.h"
#include "core/report/usual_header.h"
#include "core/text/shortened_line.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

// A zero-width space as a UTF-8 paste brings it into an 8-bit report.
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// One change a person makes, undone: what it says of the header, where the header had it.
using Undo = std::optional<std::string> (*)(std::string& header, HeaderKind kind);

bool ReplaceAll(std::string& header, std::string_view piece, std::string_view by) {
  if (header.find(piece) == std::string::npos) return false;
  std::string replaced;
  std::size_t from = 0;
  for (std::size_t at; (at = header.find(piece, from)) != std::string::npos;) {
    replaced.append(header, from, at - from).append(by);
    from = at + piece.size();
  }
  header = replaced.append(header, from);
  return true;
}

// Replaces `piece` by a space, and runs of spaces that makes by one.
std::optional<std::string> UndoSpace(std::string& header, std::string_view piece,
                                     std::string_view says) {
  if (!ReplaceAll(header, piece, " ")) return std::nullopt;
  while (ReplaceAll(header, "  ", " ")) {
  }
  return std::string(says);
}

std::optional<std::string> UndoTab(std::string& header, HeaderKind) {
  return UndoSpace(header, "\t", sentences::kTabForSpace);
}

std::optional<std::string> UndoNonBreakingSpace(std::string& header, HeaderKind) {
  return UndoSpace(header, "\xA0", sentences::kNoBreakSpaceForSpace);
}

std::optional<std::string> UndoZeroWidthSpace(std::string& header, HeaderKind) {
  if (!ReplaceAll(header, kZeroWidthSpace, "")) return std::nullopt;
  return std::string(sentences::kZeroWidthSpaceIn);
}

std::optional<std::string> UndoQuoteMark(std::string& header, HeaderKind) {
  const std::size_t start = header.find_first_not_of("> ");
  if (header.empty() || header.front() != '>' || start == std::string::npos) return std::nullopt;
  header.erase(0, start);
  return std::string(sentences::kQuoteMarkBefore);
}

std::optional<std::string> UndoAceWithoutComma(std::string& header, HeaderKind kind) {
  // Only soft doubling's lead-in holds the ace and its comma.
  const std::string_view leadIn = SectionOf(kind).leadIn;
  if (!leadIn.ends_with(kAceAndComma)) return std::nullopt;
  const std::string_view withoutComma = leadIn.substr(0, leadIn.size() - 1);
  if (!header.starts_with(withoutComma) || header.starts_with(leadIn) ||
      header.size() == withoutComma.size()) {
    return std::nullopt;
  }
  const std::string card = header.substr(withoutComma.size(), 1);
  std::string withComma(withoutComma);
  header = withComma.append(",").append(header, withoutComma.size());
  const std::string_view ace = kAceAndComma.substr(0, 1);
  return sentences::WrittenWhereReportsWrite(std::string(ace).append(card),
                                             std::string(kAceAndComma).append(card));
}

// The words of the header after its lead-in, split at single spaces; none where it does not
// begin with its lead-in.
std::vector<std::string> WordsAfter(const std::string& header, std::string_view leadIn) {
  std::vector<std::string> words;
  if (!header.starts_with(leadIn)) return words;
  std::string_view rest = std::string_view(header).substr(leadIn.size());
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    words.emplace_back(rest.substr(0, space));
    rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
  }
  return words;
}

// A header written "<hand> <word> <card> up" after its lead-in, with one word changed by
// `change` (which gets the words and the place of the one to change): where it changed it, the
// header put together again and what the change says.
template <typename ChangeWord>
std::optional<std::string> ChangeAWord(std::string& header, HeaderKind kind, std::size_t place,
                                       ChangeWord change) {
  const std::string_view leadIn = SectionOf(kind).leadIn;
  std::vector<std::string> words = WordsAfter(header, leadIn);
  if (words.size() != 4) return std::nullopt;
  std::optional<std::string> says = change(words[place], kind);
  if (!says) return std::nullopt;
  header.assign(leadIn);
  for (std::size_t i = 0; i < words.size(); ++i) header.append(i == 0 ? "" : " ").append(words[i]);
  return says;
}

constexpr std::size_t kHand = 0;
constexpr std::size_t kVersusWord = 1;
constexpr std::size_t kCard = 2;

std::optional<std::string> UndoVersus(std::string& header, HeaderKind kind) {
  return ChangeAWord(header, kind, kVersusWord,
                     [](std::string& word, HeaderKind) -> std::optional<std::string> {
                       const bool likeVersus = StartsWithFolded(word, kVersusShortened) ||
                                               BeginningEditDistance(word, kVersus, 2) <= 2;
                       if (word == kVersus || !likeVersus || word.size() > kVersus.size() + 2) {
                         return std::nullopt;
                       }
                       const std::string written = word;
                       word = kVersus;
                       return sentences::WrittenWhereBelongs(written, kVersus);
                     });
}

// "10" for "T": in a pair of tens, and in the up-card; a hard total of 10 is written so.
std::optional<std::string> TenAsT(std::string& word) {
  if (!ReplaceAll(word, kTenWritten, kTenCard)) return std::nullopt;
  return sentences::WrittenWhereReportsWrite(kTenWritten, kTenCard);
}

std::optional<std::string> UndoTenHand(std::string& header, HeaderKind kind) {
  if (kind != HeaderKind::kSplittingDas && kind != HeaderKind::kSplittingNoDas) {
    return std::nullopt;
  }
  return ChangeAWord(header, kind, kHand,
                     [](std::string& word, HeaderKind) { return TenAsT(word); });
}

std::optional<std::string> UndoTenCard(std::string& header, HeaderKind kind) {
  return ChangeAWord(header, kind, kCard,
                     [](std::string& word, HeaderKind) { return TenAsT(word); });
}

std::optional<std::string> UndoTextAfterUp(std::string& header, HeaderKind) {
  const std::size_t up = header.rfind(kUsualUp);
  if (up == std::string::npos || up + kUsualUp.size() == header.size()) return std::nullopt;
  const std::string after = ShortenedLine(std::string_view(header).substr(up + kUsualUp.size()));
  header.resize(up + kUsualUp.size());
  return sentences::TextAfter(after, kUp);
}

// In the order they are undone: what hides the lead-in first, then the words after it.
constexpr std::array<Undo, 9> kUndos = {UndoTab,       UndoNonBreakingSpace, UndoZeroWidthSpace,
                                        UndoQuoteMark, UndoAceWithoutComma,  UndoTextAfterUp,
                                        UndoVersus,    UndoTenHand,          UndoTenCard};

}  // namespace

std::optional<HeaderDifference> HowHeaderDiffers(std::string_view line, HeaderKind kind) {
  if (kind == HeaderKind::kValueLine || SectionOf(kind).leadIn.empty()) return std::nullopt;
  std::string header(HeaderPart(line));
  std::string says;
  for (const Undo undo : kUndos) {
    if (const std::optional<std::string> undone = undo(header, kind)) {
      says.append(says.empty() ? "" : " and ").append(*undone);
    }
  }
  if (says.empty() || !AsUsual(header, SectionOf(kind).leadIn)) return std::nullopt;
  return HeaderDifference{says, header};
}

}  // namespace zqv
