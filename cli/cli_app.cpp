#include "cli/cli_app.h"

#include <optional>
#include <string>

#include "conversion/conversion_error.h"
#include "conversion/report_conversion.h"
#include "conversion/report_loader.h"

namespace zqv {
namespace {

constexpr std::string_view kProgram = "zqv2grid-cli";
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: zqv2grid-cli REPORT\n"
    "Converts a strategy-index report (a ZQV file) into its eight tables of index values and\n"
    "prints the 63 result lines. With REPORT \"-\" the report is read from standard input.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 converted, 1 the report could not be read or converted, 2 usage error.\n";

int UsageError(std::ostream& err, std::string_view problem) {
  err << kProgram << ": " << problem << "\nTry '" << kProgram << " --help' for more information.\n";
  return kUsageError;
}

// Converts the report as it is read: a report of any size needs no more memory than its
// longest line.
std::string ReadAndConvert(std::string_view report, std::FILE* standardInput) {
  TableSet tables;
  ReportConverter converter(tables);
  const LineSink toConverter = [&](std::string_view line, std::size_t number) {
    converter.AddLine(line, number);
  };
  if (report == "-") {
    ReadReport(standardInput, report, toConverter);
  } else {
    ReadReportFile(std::string(report), report, toConverter);
  }
  converter.Finish();
  WorkingLines result;
  tables.WriteResult(result);
  return result.JoinedText();
}

int Convert(std::string_view report, std::FILE* standardInput, std::ostream& out,
            std::ostream& err) {
  try {
    out << ReadAndConvert(report, standardInput) << std::flush;
    if (out) return 0;
    err << kProgram << ": cannot write the result to standard output\n";
  } catch (const ConversionError& error) {
    err << kProgram << ": " << report << ':' << error.SourceLine() << ": " << error.what() << '\n';
  } catch (const ReportFileError& error) {
    err << kProgram << ": " << error.what() << '\n';
  }
  return kFailed;
}

}  // namespace

int RunCli(std::span<const std::string_view> args, std::FILE* standardInput, std::ostream& out,
           std::ostream& err) {
  std::optional<std::string_view> report;
  bool optionsEnded = false;
  for (const std::string_view arg : args) {
    if (!optionsEnded && arg == "--help") {
      out << kUsage;
      return 0;
    }
    if (!optionsEnded && arg == "--version") {
      out << kProgram << ' ' << ZQV2GRID_VERSION << '\n';
      return 0;
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
      return UsageError(err, "unrecognized option '" + std::string(arg) + "'");
    } else if (report) {
      return UsageError(err, "too many arguments");
    } else {
      report = arg;
    }
  }
  if (!report) return UsageError(err, "missing REPORT");
  return Convert(*report, standardInput, out, err);
}

}  // namespace zqv
