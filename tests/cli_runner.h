#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zqv::test {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the command-line converter in this process with `input` as its standard input.
[[nodiscard]] CliRun RunCliWith(const std::vector<std::string_view>& args,
                                std::string_view input = {});

}  // namespace zqv::test
