#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/report/report_wording.h"

namespace zqv {

// How a header of `kind` differs from the way reports write headers, where
// a few changes a person makes when copying or typing a report account for it: a tab, a
// non-breaking space or a zero-width space for a space, a forum's quote mark before it, "vs"
// or "versus" misspelled, a soft hand without its comma ("A7"), "10" for "T", or something
// after "up". None where those changes do not make it a header as reports write them. Only the
// line's HeaderPart is read.
struct HeaderDifference {
  // Words such as `a tab where a space belongs and "vs" where "versus" belongs`.
  std::string says;
  // The header as reports would write it.
  std::string usual;
};
[[nodiscard]] std::optional<HeaderDifference> HowHeaderDiffers(std::string_view line,
                                                               HeaderKind kind);

}  // namespace zqv
