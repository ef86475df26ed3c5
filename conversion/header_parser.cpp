#include "conversion/header_parser.h"

#include <algorithm>
#include <array>
#include <string>

#include "conversion/phrase_set.h"
#include "conversion/text_ops.h"

namespace zqv {
namespace {

// Section keywords in the order they are tested; the first one contained decides the kind,
// which is its position plus one.
const PhraseSet& SectionKeywords() {
  static const PhraseSet keywords{"HARD STANDING",  "SOFT STANDING",   "HARD DOUBLING",
                                  "SOFT DOUBLING",  "SPLITTING (DAS)", "SPLITTING (no DAS)",
                                  "INSURANCE INDEX"};
  return keywords;
}

// What is removed from a header before its totals and cards are read, by kind.
constexpr std::array<std::string_view, 7> kLeadIns = {"HARD STANDING ",
                                                      "SOFT STANDING ",
                                                      "HARD DOUBLING ",
                                                      "SOFT DOUBLING A,",
                                                      "SPLITTING (DAS) ",
                                                      "SPLITTING (no DAS) ",
                                                      ""};

std::string Reduce(std::string_view line, HeaderKind kind) {
  std::string reduced = RemoveText(line, kLeadIns[kind - 1]);
  reduced = RemoveText(reduced, "versus");
  reduced = RemoveText(reduced, "up");
  return RemoveText(reduced, " ");
}

// The integer written in characters first to last (1-based, inclusive) of the text.
int IntegerAt(std::string_view text, int first, int last) {
  std::string digits;
  for (int position = first; position <= last; ++position) digits += CharAt(text, position);
  return StrToInt(digits);
}

// "T" is 10, "A" is 11, any other character is the integer it spells.
int CardCode(char card) {
  if (card == 'T') return 10;
  if (card == 'A') return 11;
  return StrToInt(std::string_view(&card, 1));
}

int CardCodeAt(std::string_view text, int position) { return CardCode(CharAt(text, position)); }

// A hand and a dealer card: a two-character hand when the text is exactly three long.
struct HandAndCard {
  int handLast;
  int cardPosition;
};
HandAndCard SplitByLength(std::string_view reduced) {
  return reduced.size() == 3 ? HandAndCard{2, 3} : HandAndCard{1, 2};
}

HeaderInfo ReadCell(HeaderKind kind, std::string reduced) {
  HeaderInfo header{kind, 0, 0};
  switch (kind) {
    case kHardStanding:
      header.row = IntegerAt(reduced, 1, 2) - 11;
      header.col = CardCodeAt(reduced, 3) - 1;
      break;
    case kSoftStanding:
      header.row = 1;
      header.col = CardCodeAt(reduced, 3) - 1;
      break;
    case kHardDoubling: {
      const HandAndCard split = SplitByLength(reduced);
      header.row = IntegerAt(reduced, 1, split.handLast) - 6;
      header.col = CardCodeAt(reduced, split.cardPosition) - 1;
      break;
    }
    case kSoftDoubling: {
      const HandAndCard split = SplitByLength(reduced);
      header.row = IntegerAt(reduced, 1, split.handLast) - 1;
      header.col = IntegerAt(reduced, split.cardPosition, split.cardPosition) - 1;
      break;
    }
    case kSplittingDas:
    case kSplittingNoDas:
      reduced.erase(0, std::min<std::size_t>(2, reduced.size()));  // the first card and comma
      header.row = CardCodeAt(reduced, 1) - 1;
      header.col = CardCodeAt(reduced, 2) - 1;
      break;
    case kValueLine:
    case kInsurance:
      break;
  }
  return header;
}

}  // namespace

HeaderInfo ParseHeader(std::string_view line) {
  const std::optional<std::size_t> keyword = SectionKeywords().FirstContained(line);
  if (!keyword) return {};
  const auto kind = static_cast<HeaderKind>(*keyword + 1);
  if (kind == kInsurance) return {kind, 0, 0};
  return ReadCell(kind, Reduce(line, kind));
}

}  // namespace zqv
