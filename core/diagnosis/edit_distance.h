#pragma once

#include <cstddef>
#include <string_view>

namespace zqv {

// How many letters must be inserted, deleted or changed (letter case ignored) to turn `word`
// into the beginning of `line`, its best beginning: at most `most` + 1, which stands for any
// more. `word` is at most kLongestWord bytes, `most` a few.
inline constexpr std::size_t kLongestWord = 40;
[[nodiscard]] std::size_t BeginningEditDistance(std::string_view line, std::string_view word,
                                                std::size_t most);

}  // namespace zqv
