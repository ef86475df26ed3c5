#include "core/diagnosis/header_likeness.h"

#include <algorithm>

#include "core/diagnosis/edit_distance.h"
#include "core/report/report_wording.h"
#include "core/text/byte_search.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

constexpr std::size_t kMostEdits = 2;

// Whether the line holds the first letter of "versus" in either case: a fast byte search rules
// out most lines before a search that folds letter case byte by byte.
bool HoldsVersusFirstLetter(std::string_view line) {
  constexpr char kFirst = kVersus.front();
  return HoldsEitherByte(line.data(), line.data() + line.size(), kFirst, OtherCase(kFirst));
}

}  // namespace

bool LooksLikeHeader(std::string_view whole) {
  const std::string_view line = HeaderPart(whole);
  if (line.empty() || kValueLineBeginning.Begins(line)) return false;
  const std::size_t versus =
      HoldsVersusFirstLetter(line) ? FindText(line, kVersus) : std::string_view::npos;
  if (versus != std::string_view::npos &&
      FindText(line, kUp, versus + kVersus.size()) != std::string_view::npos) {
    return true;
  }
  // Every keyword begins with a letter; a line that does not is no misspelled one.
  return IsAsciiLetter(line.front()) &&
         std::any_of(kSections.begin(), kSections.end(), [line](const SectionWording& section) {
           return BeginningEditDistance(line, section.keyword, kMostEdits) <= kMostEdits;
         });
}

}  // namespace zqv
