#include "cli_app.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "conversion_error.h"
#include "printable_name.h"
#include "report_conversion.h"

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
    "Exit status: 0 converted, 1 the report could not be read or converted, or the output\n"
    "could not be written, 2 usage error.\n";

void PrintLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

int Fail(const CliStreams& streams, std::string_view problem) {
  PrintLine(streams.err, std::string(kProgram) + ": " + std::string(problem));
  return kFailed;
}

int UsageError(const CliStreams& streams, std::string_view problem) {
  PrintLine(streams.err, std::string(kProgram) + ": " + std::string(problem) + "\nTry '" +
                             std::string(kProgram) + " --help' for more information.");
  return kUsageError;
}

// Writes to a stream and remembers the first failure with its reason.
class OutputWriter : public ResultSink {
 public:
  explicit OutputWriter(std::FILE* stream) : stream_(stream) {}

  void Write(std::string_view piece) override {
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), stream_) != piece.size()) {
      Failed();
    }
  }
  void EndLine() override { Write("\n"); }

  // Flushes; the reason of the first failure, if there was one.
  std::optional<std::string> Finish() {
    if (std::fflush(stream_) != 0) Failed();
    return failure_;
  }

 private:
  void Failed() {
    if (!failure_) failure_ = errno != 0 ? std::strerror(errno) : "write error";
  }

  std::FILE* stream_;
  std::optional<std::string> failure_;
};

// Writes `text` to standard output; 0, or 1 with a message naming what could not be written.
int WriteOut(const CliStreams& streams, std::string_view what, std::string_view text) {
  OutputWriter writer(streams.out);
  writer.Write(text);
  const std::optional<std::string> failure = writer.Finish();
  if (!failure) return 0;
  return Fail(streams, "cannot write " + std::string(what) + " to standard output: " + *failure);
}

int WriteResult(const CliStreams& streams, const TableSet& tables) {
  OutputWriter writer(streams.out);
  tables.WriteResult(writer);
  const std::optional<std::string> failure = writer.Finish();
  if (!failure) return 0;
  return Fail(streams, "cannot write the result to standard output: " + *failure);
}

// Converts the report as it is read: a report of any size needs no more memory than its
// longest line.
int Convert(std::string_view report, const CliStreams& streams) {
  const std::string name = PrintableName(report);
  try {
    TableSet tables;
    if (report == "-") {
      ConvertReportStream(streams.in, name, tables);
    } else {
      ConvertReportFile(std::filesystem::path(report), name, tables);
    }
    return WriteResult(streams, tables);
  } catch (const ConversionError& error) {
    return Fail(streams, name + ':' + std::to_string(error.SourceLine()) + ": " + error.what());
  } catch (const ReportFileError& error) {
    return Fail(streams, error.what());
  } catch (const std::bad_alloc&) {
    return Fail(streams, name + ": Out of memory");
  }
}

}  // namespace

int RunCli(std::span<const std::string_view> args, const CliStreams& streams) {
  std::optional<std::string_view> report;
  bool optionsEnded = false;
  for (const std::string_view arg : args) {
    if (!optionsEnded && arg == "--help") return WriteOut(streams, "the help", kUsage);
    if (!optionsEnded && arg == "--version") {
      return WriteOut(streams, "the version",
                      std::string(kProgram) + ' ' + ZQV2GRID_VERSION + '\n');
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
      return UsageError(streams, "unrecognized option '" + PrintableName(arg) + "'");
    } else if (report) {
      return UsageError(streams, "too many arguments");
    } else {
      report = arg;
    }
  }
  if (!report) return UsageError(streams, "missing REPORT");
  return Convert(*report, streams);
}

}  // namespace zqv
