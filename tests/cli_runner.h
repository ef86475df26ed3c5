#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zqv::test {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the command-line converter in this process with `input` as its standard input, in a
// working folder of its own: a test fails if the program leaves anything there, such as a
// file written under a name the test did not mean.
[[nodiscard]] CliRun RunCliWith(const std::vector<std::string>& args, std::string_view input = {});

// Runs it as RunCliWith does, with `folder` as its working folder.
[[nodiscard]] CliRun RunCliIn(const std::filesystem::path& folder,
                              const std::vector<std::string>& args, std::string_view input = {});

}  // namespace zqv::test
