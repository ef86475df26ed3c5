#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zqv {

// The text `zqv2grid-cli --help` prints. The formats it names are the core's list of formats.
[[nodiscard]] std::string CliHelp();

// Where an option's description starts in the help, and how wide it may run.
inline constexpr std::size_t kDescriptionIndent = 22;
inline constexpr std::size_t kDescriptionWidth = 64;

// The words of `text` (one space between each two) in lines of at most kDescriptionWidth, each
// but the first indented to the description's column; a longer word stands on a line of its
// own.
[[nodiscard]] std::string WrappedDescription(std::string_view text);

}  // namespace zqv
