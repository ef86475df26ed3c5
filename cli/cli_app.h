#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace zqv {

struct CliStreams {
  std::FILE* in;   // read for the report "-"
  std::FILE* out;  // the result
  std::FILE* err;  // one line per failure
};

// The command-line converter: `args` are the arguments after the program name. Prints the 63
// result lines and returns 0; on failure prints one line to the error stream and nothing
// else, and returns 1 (a report that fails, or output that cannot be written) or 2 (a usage
// error).
int RunCli(std::span<const std::string_view> args, const CliStreams& streams);

}  // namespace zqv
