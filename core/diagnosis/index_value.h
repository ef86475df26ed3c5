#pragma once

#include <string_view>

namespace zqv {

// Whether `text`, what follows a value line's prefix, is a value as a strategy-index generator
// or a person writes one:
//   value    := (numbers [note] | "numbers" [note] | verdict | word) [comment] spaces | empty
//   numbers  := number (joint number)*          "+1, +4", "+3 to +5", "-6..+0", "+2 / +4"
//   number   := [+|-] digits [. digits] | [+|-] . digits        "+3", "-0", "2.5", "-.5"
//   joint    := "," | ";" | "/" | ".." | " to ", with spaces around any of them
//   note     := spaces, then letters, spaces, "?", ".", quotes   "-1 exact", "+2 ?"
//   verdict  := a verdict as reports write it or as the chart shows it, letter case ignored
//               ("Always Stand", "S", "Sur", "-")
//   word     := "n/a" | "none" | "?" | "--", letter case ignored
//   comment  := spaces "(" anything ")"                      "+2 (rounded)"
// It begins with no space: a "+" lost in a copy leaves one (" 3"). An empty value is plain to
// see in the chart, as a missing one is.
[[nodiscard]] bool IsIndexValue(std::string_view text);

// What a value looks like, for the finding of one that does not.
inline constexpr std::string_view kWhatAValueLooksLike =
    "an index is a number such as +3 or -0.5, a list or range of them (+1, +4 or +3 to +5), or "
    "a verdict such as \"Always Stand\"";

}  // namespace zqv
