#pragma once

#include <string>

namespace zqv {

// The text `zqv2grid-cli --help` prints. The formats it names are the core's list of formats.
[[nodiscard]] std::string CliHelp();

}  // namespace zqv
