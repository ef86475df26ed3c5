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

// The command-line converter: `args` are the arguments after the program name. Writes each
// report's result in the chosen format, to standard output or to files, and returns 0; each
// failure is one line on the error stream, and the status is 1 (a report that fails, or a
// result that cannot be written) or 2 (a usage error).
int RunCli(std::span<const std::string_view> args, const CliStreams& streams);

}  // namespace zqv
