#include "cli/cli_app.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/printable_name.h"
#include "core/files/atomic_file.h"
#include "core/files/report_file_error.h"
#include "core/files/utf8_path.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/result_formats.h"
#include "core/report/report_converter.h"
#include "core/result/result_model.h"
#include "core/text/conversion_error.h"
#include "core/text/text_ops.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zqv {
namespace {

constexpr std::string_view kProgram = "zqv2grid-cli";
constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kDiffer = 3;  // with --exit-code, as git diff has it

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

// Writes to standard output; 0, or 1 with a message naming what could not be written.
int WriteOut(const CliStreams& streams, std::string_view what,
             const std::function<void(ByteSink& sink)>& write) {
  FileSink sink(streams.out);
  write(sink);
  const std::optional<std::string> failure = sink.Flush();
  if (!failure) return 0;
  return Fail(streams, "cannot write " + std::string(what) + " to standard output: " + *failure);
}

int WriteOut(const CliStreams& streams, std::string_view what, std::string_view text) {
  return WriteOut(streams, what, [text](ByteSink& sink) { sink.Write(text); });
}

// What one report is converted into and where it goes.
struct Job {
  std::string_view report;
  std::optional<std::filesystem::path> output;  // standard output when empty
};

// The name a report's chart is headed with.
std::string ChartTitle(std::string_view report) {
  return report == "-" ? "standard input" : Utf8FromPath(PathFromUtf8(report).filename());
}

// Runs work on `report`, reading it or writing its result: its status, or 1 after printing
// why it failed, in the one line each failure has: "REPORT:LINE: message" for a report that
// does not convert, the file's own message for one that cannot be read or written, and
// "REPORT: Out of memory".
int ReportingFailures(std::string_view report, const CliStreams& streams,
                      const std::function<int()>& work) {
  const std::string name = PrintableName(report);
  try {
    return work();
  } catch (const ConversionError& error) {
    return Fail(streams, name + ':' + std::to_string(error.SourceLine()) + ": " + error.what());
  } catch (const ReportFileError& error) {
    return Fail(streams, error.what());
  } catch (const OutputFileError& error) {
    return Fail(streams, PrintableName(error.what()));
  } catch (const std::bad_alloc&) {
    return Fail(streams, name + ": Out of memory");
  }
}

// Converts a report into `tables` as it is read: a report of any size needs no more memory
// than its longest line. 0, or 1 after printing why it could not be converted.
int ConvertInto(std::string_view report, TableSet& tables, const CliStreams& streams) {
  return ReportingFailures(report, streams, [&] {
    if (report == "-") {
      ConvertReportStream(streams.in, PrintableName(report), tables);
    } else {
      ConvertReportFile(PathFromUtf8(report), PrintableName(report), tables);
    }
    return 0;
  });
}

// Writes a result of `report` to `output` (atomically) or standard output; 0, or 1 after
// printing why it could not be written.
int WriteOutput(const std::optional<std::filesystem::path>& output, std::string_view report,
                const CliStreams& streams, const std::function<void(ByteSink& sink)>& write) {
  return ReportingFailures(report, streams, [&] {
    if (!output) return WriteOut(streams, "the result", write);
    WriteFileAtomically(*output, write);
    return 0;
  });
}

// Converts one report and writes its result; 0, or 1 after printing the failure.
int ConvertOne(const Job& job, ResultFormat format, const CliStreams& streams) {
  TableSet tables;
  if (const int failed = ConvertInto(job.report, tables, streams)) return failed;
  const ResultModel model = ModelOf(tables);
  return WriteOutput(job.output, job.report, streams, [&](ByteSink& sink) {
    WriteResultAs(format, model, ChartTitle(job.report), sink);
  });
}

// Converts two reports, each as it would be alone, and writes their comparison: 0, 1 when
// either cannot be converted (each failure printed) or the comparison not written, and with
// --exit-code 3 when they differ.
int CompareTwo(const CliOptions& options, const CliStreams& streams) {
  const std::string_view leftReport = options.reports[0];
  const std::string_view rightReport = options.reports[1];
  TableSet left;
  TableSet right;
  const int leftFailed = ConvertInto(leftReport, left, streams);
  const int rightFailed = ConvertInto(rightReport, right, streams);
  if (leftFailed || rightFailed) return kFailed;
  const ResultModel leftModel = ModelOf(left);
  const ResultModel rightModel = ModelOf(right);
  const Comparison comparison(leftModel, rightModel);
  std::optional<std::filesystem::path> output;
  if (options.outputFile) output = PathFromUtf8(*options.outputFile);
  const int status = WriteOutput(output, rightReport, streams, [&](ByteSink& sink) {
    WriteComparisonAs(options.format, comparison,
                      {ChartTitle(leftReport), ChartTitle(rightReport), options.asciiArrow}, sink);
  });
  if (status == 0 && options.exitCode && comparison.Differences() > 0) return kDiffer;
  return status;
}

// Whether two names name one file, as the file system compares them: letter case ignored on
// Windows and macOS (for ASCII letters; other letters are compared as they are).
bool SameFileName(const std::filesystem::path& first, const std::filesystem::path& second) {
#if defined(_WIN32) || defined(__APPLE__)
  const auto folded = [](const std::filesystem::path& path) {
    std::string name = Utf8FromPath(path.lexically_normal());
    for (char& c : name) c = LowerAscii(c);
    return name;
  };
  return folded(first) == folded(second);
#else
  return first.lexically_normal() == second.lexically_normal();
#endif
}

// Built by appending: GCC 12 warns falsely about operator+ on a literal and a string here.
std::string SameOutput(std::string_view first, std::string_view second,
                       const std::filesystem::path& output) {
  std::string message = "'";
  message.append(PrintableName(first)).append("' and '").append(PrintableName(second));
  return message.append("' would both be written to ").append(PrintableName(Utf8FromPath(output)));
}

// Where each report's result goes: DIR/<base name><extension> for --output-dir. Two reports
// that would write the same file are a usage error, found before anything is converted.
std::variant<std::vector<Job>, std::string> PlanJobs(const CliOptions& options) {
  std::vector<Job> jobs;
  for (const std::string_view report : options.reports) {
    Job job{report, std::nullopt};
    if (options.outputFile) job.output = PathFromUtf8(*options.outputFile);
    if (options.outputFolder) {
      job.output = PathFromUtf8(*options.outputFolder) /
                   PathFromUtf8(report).stem().concat(InfoOf(options.format).extension);
      for (const Job& earlier : jobs) {
        if (SameFileName(*earlier.output, *job.output)) {
          return SameOutput(earlier.report, report, *job.output);
        }
      }
    }
    jobs.push_back(job);
  }
  return jobs;
}

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return ::isatty(::fileno(stream)) != 0;
#endif
}

int ConvertAll(const CliOptions& options, const CliStreams& streams) {
  const auto planned = PlanJobs(options);
  if (const auto* clash = std::get_if<std::string>(&planned)) return UsageError(streams, *clash);
  const FormatInfo& format = InfoOf(options.format);
  if (format.binary && !options.outputFile && !options.outputFolder && IsTerminal(streams.out)) {
    return UsageError(streams, "cannot write " + std::string(format.name) +
                                   " to a terminal; use -o FILE or a pipe");
  }
  if (options.compare) return CompareTwo(options, streams);
  if (options.outputFolder) {
    std::error_code made;
    std::filesystem::create_directories(PathFromUtf8(*options.outputFolder), made);
    if (made) {
      return Fail(streams,
                  "cannot make " + PrintableName(*options.outputFolder) + ": " + made.message());
    }
  }
  int status = 0;
  for (const Job& job : std::get<std::vector<Job>>(planned)) {
    status = std::max(status, ConvertOne(job, options.format, streams));
  }
  return status;
}

}  // namespace

int RunCli(std::span<const std::string_view> args, const CliStreams& streams) {
  const auto parsed = ParseCliOptions(args);
  if (const auto* problem = std::get_if<std::string>(&parsed)) return UsageError(streams, *problem);
  const CliOptions& options = std::get<CliOptions>(parsed);
  switch (options.action) {
    case CliOptions::Action::kHelp:
      return WriteOut(streams, "the help", CliHelp());
    case CliOptions::Action::kVersion:
      return WriteOut(streams, "the version",
                      std::string(kProgram) + ' ' + ZQV2GRID_VERSION + '\n');
    case CliOptions::Action::kConvert:
      break;
  }
  return ConvertAll(options, streams);
}

}  // namespace zqv
