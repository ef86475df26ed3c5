#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The command line's own messages, beside those the core gives (a report's failure, its
// findings). Names are given as they are printed (PrintableName).
namespace zqv::messages {

inline constexpr std::string_view kProgram = "zqv2grid-cli";

// "zqv2grid-cli: PROBLEM", and for a usage error the hint to --help below it.
[[nodiscard]] std::string Failed(std::string_view problem);
[[nodiscard]] std::string UsageFailed(std::string_view problem);

// The options.
[[nodiscard]] std::string NeedsValue(std::string_view option);
[[nodiscard]] std::string UnknownFormat(std::string_view name, std::string_view formats);
[[nodiscard]] std::string Unrecognized(std::string_view option);
[[nodiscard]] std::string CannotShowComparison(std::string_view format);
inline constexpr std::string_view kOnlyWithCompare = "--ascii and --exit-code go with --compare";
inline constexpr std::string_view kCompareTakesTwo = "--compare takes two reports, LEFT and RIGHT";
inline constexpr std::string_view kCompareWithoutFolder =
    "--compare and --output-dir exclude each other";
inline constexpr std::string_view kStandardInputOnce =
    "standard input can be read for one report only";
inline constexpr std::string_view kMissingReport = "missing REPORT";
inline constexpr std::string_view kOutputOrFolder = "-o and --output-dir exclude each other";
inline constexpr std::string_view kSeveralNeedFolder = "several reports need --output-dir";
inline constexpr std::string_view kStandardInputNotIntoFolder =
    "standard input cannot be converted into --output-dir";

// Where results go.
[[nodiscard]] std::string BothWrittenTo(std::string_view first, std::string_view second,
                                        std::string_view output);
// `report` empty for standard input.
[[nodiscard]] std::string IsTheReport(std::string_view output, std::string_view report);
[[nodiscard]] std::string NotToTerminal(std::string_view format);
[[nodiscard]] std::string CannotMake(std::string_view folder, std::string_view reason);
[[nodiscard]] std::string CannotWriteOut(std::string_view what, std::string_view reason);

// After the warnings listed, how many more were found.
[[nodiscard]] std::string MoreWarnings(std::size_t more);

}  // namespace zqv::messages
