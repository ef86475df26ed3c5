#include "core/report/header_parser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/report/line_phrases.h"
#include "core/report/usual_header.h"
#include "core/text/shortened_line.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

constexpr std::size_t kOrdinaryLength = 128;

// Calls `read` with the header reduced: the kind's lead-in, "versus", "up" and every space
// removed, in that order. A header of ordinary length is reduced on the stack, and one
// written as usual (`usual`, its hand and card) without searching it again.
template <typename Read>
void WithReduced(std::string_view line, HeaderKind kind, const std::optional<UsualHeader>& usual,
                 Read read) {
  std::array<char, kOrdinaryLength> ordinary;
  const std::string_view leadIn = SectionOf(kind).leadIn;
  if (usual && line.size() <= ordinary.size()) {
    const auto end = std::copy(usual->card.begin(), usual->card.end(),
                               std::copy(usual->hand.begin(), usual->hand.end(), ordinary.begin()));
    return read(
        std::string_view(ordinary.data(), static_cast<std::size_t>(end - ordinary.begin())));
  }
  std::string longer;
  std::span<char> text;
  if (line.size() <= ordinary.size()) {
    text = std::span(ordinary).first(line.size());
    std::copy(line.begin(), line.end(), text.begin());
  } else {
    longer.assign(line);
    text = longer;
  }
  const std::string_view pieces[] = {leadIn, kVersus, kUp, " "};
  for (const std::string_view piece : pieces) {
    text = text.first(ReplaceText(text, piece, {}));
  }
  return read(std::string_view(text.data(), text.size()));
}

// Characters first to last (1-based, inclusive) of the text.
std::string_view CharsAt(std::string_view text, int first, int last) {
  (void)CharAt(text, last);  // a range check on the last one covers the others
  return text.substr(static_cast<std::size_t>(first) - 1,
                     static_cast<std::size_t>(last - first) + 1);
}

// "T" is 10, "A" is 11, any other character is the integer it spells.
int CardCode(char card) {
  if (card >= '0' && card <= '9') return card - '0';
  if (card == 'T') return 10;
  if (card == 'A') return 11;
  return StrToInt(std::string_view(&card, 1));  // which says why it is none
}

int CardCodeAt(std::string_view text, int position) { return CardCode(CharAt(text, position)); }

// A hand and a dealer card, cut from the text by its length before either is converted: a
// two-character hand when the text is exactly three long, else a one-character hand.
struct HandAndCard {
  std::string_view hand;
  char card;
};
HandAndCard SplitByLength(std::string_view reduced) {
  if (reduced.size() == 3) return {CharsAt(reduced, 1, 2), CharAt(reduced, 3)};
  const std::string_view hand = CharsAt(reduced, 1, 1);
  return {hand, CharAt(reduced, 2)};
}

HeaderInfo ReadCell(HeaderKind kind, std::string_view reduced) {
  HeaderInfo header{kind, 0, 0};
  switch (kind) {
    case HeaderKind::kHardStanding:
      header.row = StrToInt(CharsAt(reduced, 1, 2)) - 11;
      header.col = CardCodeAt(reduced, 3) - 1;
      break;
    case HeaderKind::kSoftStanding:
      header.row = 1;
      header.col = CardCodeAt(reduced, 3) - 1;
      break;
    case HeaderKind::kHardDoubling: {
      const HandAndCard split = SplitByLength(reduced);
      header.row = StrToInt(split.hand) - 6;
      header.col = CardCode(split.card) - 1;
      break;
    }
    case HeaderKind::kSoftDoubling: {
      const HandAndCard split = SplitByLength(reduced);
      header.row = StrToInt(split.hand) - 1;
      header.col = StrToInt(std::string_view(&split.card, 1)) - 1;
      break;
    }
    case HeaderKind::kSplittingDas:
    case HeaderKind::kSplittingNoDas:
      reduced.remove_prefix(std::min<std::size_t>(2, reduced.size()));  // the first card and comma
      header.row = CardCodeAt(reduced, 1) - 1;
      header.col = CardCodeAt(reduced, 2) - 1;
      break;
    case HeaderKind::kValueLine:
    case HeaderKind::kInsurance:
      break;
  }
  return header;
}

// How many characters of the reduced text a kind's rule reads.
std::size_t CharactersRead(HeaderKind kind, std::string_view reduced) {
  switch (kind) {
    case HeaderKind::kHardDoubling:
    case HeaderKind::kSoftDoubling:
      return reduced.size() == 3 ? 3 : 2;
    case HeaderKind::kSplittingDas:
    case HeaderKind::kSplittingNoDas:
      return 4;  // the first card and its comma, then the pair card and the dealer's
    default:
      return 3;
  }
}

// Parses a line of a known first keyword, given the hand and card of a header written as usual
// (none for any other line).
void ParseUsualOrNotInto(std::string_view line, HeaderKind keywordKind,
                         const std::optional<UsualHeader>& usual, ParsedHeader& parsed) {
  parsed.info = {keywordKind, 0, 0};
  parsed.failure.reset();
  parsed.ignored.clear();
  parsed.reduced.clear();
  if (keywordKind == HeaderKind::kValueLine || keywordKind == HeaderKind::kInsurance) return;
  WithReduced(line, keywordKind, usual, [keywordKind, &parsed](std::string_view reduced) {
    try {
      parsed.info = ReadCell(keywordKind, reduced);
    } catch (const ConversionError& error) {
      parsed.failure = error;
      return;
    }
    const std::size_t read = CharactersRead(keywordKind, reduced);
    if (reduced.size() > read) {
      parsed.ignored = ShortenedLine(reduced.substr(read));
      parsed.reduced = ShortenedLine(reduced);
    }
  });
}

}  // namespace

std::string ReducedHeader(std::string_view line, HeaderKind kind) {
  std::string reduced;
  if (kind == HeaderKind::kValueLine) return reduced;
  WithReduced(line, kind, std::nullopt, [&reduced](std::string_view text) { reduced = text; });
  return reduced;
}

void ParseHeaderInto(std::string_view line, const LinePhrases& phrases, ParsedHeader& parsed) {
  ParseUsualOrNotInto(line, phrases.kind, phrases.usual, parsed);
}

HeaderInfo ParseHeader(std::string_view line) {
  const HeaderKind kind = FindSectionKeyword(line);
  const SectionWording* section = kind == HeaderKind::kValueLine ? nullptr : &SectionOf(kind);
  std::optional<UsualHeader> usual;
  if (section != nullptr && line.size() <= kOrdinaryLength) usual = AsUsual(line, section->leadIn);
  ParsedHeader parsed;
  ParseUsualOrNotInto(line, kind, usual, parsed);
  if (parsed.failure) throw *parsed.failure;
  return parsed.info;
}

}  // namespace zqv
