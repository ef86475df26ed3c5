#pragma once

#include <cstdio>
#include <ostream>
#include <span>
#include <string_view>

namespace zqv {

// The command-line converter: `args` are the arguments after the program name. Prints the 63
// result lines to `out` and returns 0; on failure prints one line to `err` and nothing to
// `out`, and returns 1 (a report that fails) or 2 (a usage error).
int RunCli(std::span<const std::string_view> args, std::FILE* standardInput, std::ostream& out,
           std::ostream& err);

}  // namespace zqv
