#pragma once

#include <optional>
#include <string_view>

namespace zqv {

// A character that stands for one a report writes, as an editor, a word processor or a web page
// puts it in: a dash or a minus sign for "-", curly quotes for straight ones, a space of another
// kind, or an invisible one. Found whether the report holds it in UTF-8 or in Windows-1252.
struct LookAlike {
  std::string_view name;     // "an en dash (U+2013)"
  std::string_view belongs;  // what reports write in its place ("\"-\"", "a space"); empty where
                             // nothing belongs
};

// The first look-alike character in `text`, if it holds one.
[[nodiscard]] std::optional<LookAlike> LookAlikeIn(std::string_view text);

}  // namespace zqv
