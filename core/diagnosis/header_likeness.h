#pragma once

#include <string_view>

namespace zqv {

// Whether a line that is no header looks like one: it begins with a section keyword misspelled
// by a letter or two ("HARD STANDNG 14 versus 7 up"), or holds "versus" and then "up", as every
// header of a hand against an up-card does. Value lines never look so.
[[nodiscard]] bool LooksLikeHeader(std::string_view line);

}  // namespace zqv
