#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/formats/result_formats.h"

namespace zqv {

// What the command line asks for.
struct CliOptions {
  enum class Action { kConvert, kHelp, kVersion };
  Action action = Action::kConvert;
  ResultFormat format = ResultFormat::kText;
  std::optional<std::string_view> outputFile;    // -o FILE, --output FILE
  std::optional<std::string_view> outputFolder;  // --output-dir DIR
  bool compare = false;                          // --compare LEFT RIGHT
  bool asciiArrow = false;                       // --ascii
  bool exitCode = false;                         // --exit-code
  bool strict = false;                           // --strict: a warning is a failure of its own
  bool warnings = true;                          // --no-warnings turns them off
  std::vector<std::string_view> reports;
};

// The options, or the usage error that makes them unusable.
[[nodiscard]] std::variant<CliOptions, std::string> ParseCliOptions(
    std::span<const std::string_view> args);

}  // namespace zqv
