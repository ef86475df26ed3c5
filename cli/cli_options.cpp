/*
 * Turns the command line's arguments into a CliOptions, or into the text of the first usage error.
 * ParseCliOptions walks the arguments once, while ArgumentReader hands out each one and the values
 * that belong to options. Only after the loop does CheckCombination judge the options together, so
 * a rule between two of them holds whichever comes first. The names in the result are views of the
 * caller's arguments, which must outlive it.
 */
#include "cli/cli_options.h"

#include "cli/cli_messages.h"
#include "cli/printable_name.h"
#include "core/formats/comparison_formats.h"

namespace zqv {
namespace {

// Takes an option's value as getopt_long does: a long option's joined with "=" or given after
// it, a short option's joined to its letter or given after it.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}

  [[nodiscard]] bool Done() const { return next_ == args_.size(); }
  // Call it only while Done() is false, as the index is not checked. A value taken through
  // Following moves next_ too, so it is not read again as an argument of its own.
  std::string_view Next() { return args_[next_++]; }

  // The value of the long option `option` ("--format") if `arg` is it: "--format=VALUE" or
  // "--format VALUE"; an error if it has none.
  std::optional<std::string_view> LongValueOf(std::string_view option, std::string_view arg,
                                              std::string& error) {
    // The "=" must come right after the name, which keeps "--output-dir=x" from matching
    // "--output": the character there is "-". "--format=" matches and gives an empty value, not an
    // error.
    if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
      return arg.substr(option.size() + 1);
    }
    if (arg != option) return std::nullopt;
    return Following(option, error);
  }

  // The value of the short option `option` ("-o") if `arg` is it: everything after its letter
  // ("-oFILE", and "-o=FILE" names the file "=FILE"), or the argument after it.
  std::optional<std::string_view> ShortValueOf(std::string_view option, std::string_view arg,
                                               std::string& error) {
    // "--output" does not match "-o", since its second character is "-", so testing the short form
    // first is no problem.
    if (!arg.starts_with(option)) return std::nullopt;
    if (arg.size() > option.size()) return arg.substr(option.size());
    return Following(option, error);
  }

 private:
  std::optional<std::string_view> Following(std::string_view option, std::string& error) {
    if (Done()) {
      // A null result has two meanings, told apart by `error`: still empty if the argument was
      // another option, filled here if the value is missing.
      error = messages::NeedsValue(option);
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like: "-o --strict" names the file
    // "--strict".
    return Next();
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
};

std::string FormatNames() {
  std::string names;
  for (const FormatInfo& info : AllFormats()) {
    names += (names.empty() ? "" : ", ") + std::string(info.name);
  }
  return names;
}

std::optional<std::string> CheckComparison(const CliOptions& options) {
  if (!options.compare) {
    if (options.asciiArrow || options.exitCode) return std::string(messages::kOnlyWithCompare);
    return std::nullopt;
  }
  // Has to come before the test of "-" below, which reads reports[0] and reports[1].
  if (options.reports.size() != 2) return std::string(messages::kCompareTakesTwo);
  if (options.outputFolder) return std::string(messages::kCompareWithoutFolder);
  if (options.reports[0] == "-" && options.reports[1] == "-") {
    return std::string(messages::kStandardInputOnce);
  }
  if (!ShowsComparisons(options.format)) {
    return messages::CannotShowComparison(InfoOf(options.format).name);
  }
  return std::nullopt;
}

std::optional<std::string> CheckCombination(const CliOptions& options) {
  if (options.action != CliOptions::Action::kConvert) return std::nullopt;
  // Goes before the count checks, so that --compare without reports says it takes two, not that
  // REPORT is missing.
  if (const std::optional<std::string> wrong = CheckComparison(options)) return wrong;
  if (options.reports.empty()) return std::string(messages::kMissingReport);
  if (options.outputFile && options.outputFolder) return std::string(messages::kOutputOrFolder);
  // A comparison is exempt: CheckComparison has already made sure that it has exactly two reports.
  if (options.reports.size() > 1 && !options.outputFolder && !options.compare) {
    return std::string(messages::kSeveralNeedFolder);
  }
  if (options.outputFolder) {
    for (const std::string_view report : options.reports) {
      if (report == "-") return std::string(messages::kStandardInputNotIntoFolder);
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<CliOptions, std::string> ParseCliOptions(std::span<const std::string_view> args) {
  CliOptions options;
  ArgumentReader reader(args);
  bool optionsEnded = false;
  std::string error;
  while (!reader.Done() && error.empty()) {
    const std::string_view arg = reader.Next();
    // A lone "-" stands for standard input and counts as a report; after "--" so does everything,
    // even "--help".
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      options.reports.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.action = CliOptions::Action::kHelp;
    } else if (arg == "--version" || arg == "-V") {
      options.action = CliOptions::Action::kVersion;
    } else if (arg == "--compare") {
      options.compare = true;
    } else if (arg == "--ascii") {
      options.asciiArrow = true;
    } else if (arg == "--exit-code") {
      options.exitCode = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--no-warnings") {
      options.warnings = false;
    } else if (const auto format = reader.LongValueOf("--format", arg, error)) {
      const std::optional<ResultFormat> named = FormatNamed(*format);
      if (!named) error = messages::UnknownFormat(PrintableName(*format), FormatNames());
      if (named) options.format = *named;
    } else if (const auto file = reader.ShortValueOf("-o", arg, error)) {
      options.outputFile = file;
    } else if (const auto longFile = reader.LongValueOf("--output", arg, error)) {
      options.outputFile = longFile;
    } else if (const auto folder = reader.LongValueOf("--output-dir", arg, error)) {
      options.outputFolder = folder;
    } else if (error.empty()) {
      // An option that lacks its value also gets past the branches above, but `error` already
      // holds its message, and the test for an empty `error` keeps that one.
      error = messages::Unrecognized(PrintableName(arg));
    }
  }
  // Help and version need no report, so the combination is not checked for them. A wrong option
  // still wins: "--help --format" ends in the error about the missing value.
  if (error.empty() && options.action != CliOptions::Action::kConvert) return options;
  if (const std::optional<std::string> wrong = CheckCombination(options); error.empty() && wrong) {
    error = *wrong;
  }
  if (!error.empty()) return error;
  return options;
}

}  // namespace zqv
