#include "cli/cli_app.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "cli/cli_help.h"
#include "cli/cli_messages.h"
#include "cli/cli_options.h"
#include "cli/printable_name.h"
#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/files/atomic_file.h"
#include "core/files/file_identity.h"
#include "core/files/utf8_path.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/result_formats.h"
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

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kDiffer = 3;  // with --exit-code, as git diff has it
constexpr int kWarned = 4;  // with --strict

void PrintLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

int Fail(const CliStreams& streams, std::string_view problem) {
  PrintLine(streams.err, messages::Failed(problem));
  return kFailed;
}

int UsageError(const CliStreams& streams, std::string_view problem) {
  PrintLine(streams.err, messages::UsageFailed(problem));
  return kUsageError;
}

// Writes to standard output; 0, or 1 with a message naming what could not be written.
int WriteOut(const CliStreams& streams, std::string_view what,
             const std::function<void(ByteSink& sink)>& write) {
  FileSink sink(streams.out);
  write(sink);
  const std::optional<std::string> failure = sink.Flush();
  if (!failure) return 0;
  return Fail(streams, messages::CannotWriteOut(what, *failure));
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

// "REPORT:LINE: what: message" ("REPORT: what: message" for the whole report), as compilers
// write their warnings and notes.
void PrintFinding(const CliStreams& streams, std::string_view name, const Finding& finding,
                  std::string_view what) {
  std::string text(name);
  if (finding.line != 0) text.append(":").append(std::to_string(finding.line));
  PrintLine(streams.err, text.append(": ").append(what).append(": ").append(finding.message));
}

// Prints why `report` could not be converted, in the one line each failure has:
// "REPORT:LINE: message" for a report that does not convert, followed by the note that
// explains it where one does, the file's own message for one that cannot be read, and
// "REPORT: Out of memory".
int ReportFailure(std::string_view report, const ConversionFailure& failure,
                  const CliStreams& streams) {
  const std::string name = PrintableName(report);
  switch (failure.cause) {
    case ConversionFailure::Cause::kContent:
      Fail(streams, name + ':' + std::to_string(failure.line) + ": " + failure.message);
      if (failure.note) PrintFinding(streams, name, *failure.note, "note");
      return kFailed;
    case ConversionFailure::Cause::kOutOfMemory:
      return Fail(streams, name + ": " + failure.message);
    case ConversionFailure::Cause::kUnreadable:
    case ConversionFailure::Cause::kTooLarge:
      break;
  }
  return Fail(streams, failure.message);
}

// Converts a report into `tables` as it is read, and diagnoses it: a report of any size needs
// no more memory than its longest line. 0, or 1 after printing why it could not be converted.
int ConvertInto(std::string_view report, TableSet& tables, ReportDiagnosis& diagnosis,
                const CliStreams& streams) {
  const std::optional<ConversionFailure> failure = FailureOf(
      [&] {
        if (report == "-") {
          ConvertReportStream(streams.in, PrintableName(report), tables, diagnosis);
        } else {
          ConvertReportFile(PathFromUtf8(report), PrintableName(report), tables, diagnosis);
        }
      },
      &diagnosis);
  return failure ? ReportFailure(report, *failure, streams) : 0;
}

// Prints a converted report's warnings, unless they are turned off: `status` as it was, or 4
// with --strict when there are any.
int Warn(std::string_view report, const ReportDiagnosis& diagnosis, const CliOptions& options,
         const CliStreams& streams, int status) {
  if (options.warnings) {
    const std::string name = PrintableName(report);
    for (const Finding& finding : diagnosis.Findings()) {
      PrintFinding(streams, name, finding, "warning");
    }
    if (const std::size_t more = diagnosis.FindingsLeftOut(); more > 0) {
      Finding leftOut;
      leftOut.message = messages::MoreWarnings(more);
      PrintFinding(streams, name, leftOut, "warning");
    }
  }
  const bool warned = !diagnosis.Findings().empty();
  return status == 0 && options.strict && warned ? kWarned : status;
}

// Writes a result of `report` to `output` (atomically) or standard output; 0, or 1 after
// printing why it could not be written.
int WriteOutput(const std::optional<std::filesystem::path>& output, std::string_view report,
                const CliStreams& streams, const std::function<void(ByteSink& sink)>& write) {
  try {
    if (!output) return WriteOut(streams, "the result", write);
    WriteFileAtomically(*output, write);
    return 0;
  } catch (const OutputFileError& error) {
    return Fail(streams, PrintableName(error.what()));
  } catch (const std::bad_alloc&) {
    return Fail(streams, PrintableName(report) + ": " + std::string(kOutOfMemory));
  }
}

// Of two reports' statuses, the batch's: a failure outweighs a warning.
int Worse(int first, int second) {
  return first == kFailed || second == kFailed ? kFailed : std::max(first, second);
}

// Converts one report and writes its result, then its warnings; 0, 1 after printing the
// failure, or with --strict 4 when it warned.
int ConvertOne(const Job& job, const CliOptions& options, const CliStreams& streams) {
  TableSet tables;
  ReportDiagnosis diagnosis;
  if (const int failed = ConvertInto(job.report, tables, diagnosis, streams)) return failed;
  const ResultModel model = ModelOf(tables, diagnosis);
  const int status = WriteOutput(job.output, job.report, streams, [&](ByteSink& sink) {
    WriteResultAs(options.format, model, ChartTitle(job.report), sink);
  });
  return Warn(job.report, diagnosis, options, streams, status);
}

// Converts two reports, each as it would be alone, and writes their comparison, then each
// one's warnings: 0, 1 when either cannot be converted (each failure printed) or the
// comparison not written, with --strict 4 when either warned, and with --exit-code 3 when
// they differ.
int CompareTwo(const CliOptions& options, const CliStreams& streams) {
  const std::string_view leftReport = options.reports[0];
  const std::string_view rightReport = options.reports[1];
  TableSet left;
  TableSet right;
  ReportDiagnosis leftDiagnosis;
  ReportDiagnosis rightDiagnosis;
  const int leftFailed = ConvertInto(leftReport, left, leftDiagnosis, streams);
  const int rightFailed = ConvertInto(rightReport, right, rightDiagnosis, streams);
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
  const int leftStatus = Warn(leftReport, leftDiagnosis, options, streams, status);
  const int bothStatus = Warn(rightReport, rightDiagnosis, options, streams, leftStatus);
  if (bothStatus == 0 && options.exitCode && comparison.Differences() > 0) return kDiffer;
  return bothStatus;
}

// A name as the file system compares names: letter case ignored on Windows and macOS (for
// ASCII letters; other letters are compared as they are).
std::string NameKey(const std::filesystem::path& path) {
  std::string name = Utf8FromPath(path.lexically_normal());
#if defined(_WIN32) || defined(__APPLE__)
  for (char& c : name) c = FoldCase(c);
#endif
  return name;
}

std::string SameOutput(std::string_view first, std::string_view second,
                       const std::filesystem::path& output) {
  return messages::BothWrittenTo(PrintableName(first), PrintableName(second),
                                 PrintableName(Utf8FromPath(output)));
}

// Where each report's result goes: DIR/<base name><extension> for --output-dir. Two reports
// that would write the same file are a usage error, found before anything is converted.
// One lookup a name, so that a batch of any size is planned in time growing with its size.
std::variant<std::vector<Job>, std::string> PlanJobs(const CliOptions& options) {
  std::vector<Job> jobs;
  std::unordered_map<std::string, std::string_view> reportWriting;  // by NameKey of the output
  for (const std::string_view report : options.reports) {
    Job job{report, std::nullopt};
    if (options.outputFile) job.output = PathFromUtf8(*options.outputFile);
    if (options.outputFolder) {
      job.output = PathFromUtf8(*options.outputFolder) /
                   PathFromUtf8(report).stem().concat(InfoOf(options.format).extension);
      const auto [earlier, added] = reportWriting.emplace(NameKey(*job.output), report);
      if (!added) return SameOutput(earlier->second, report, *job.output);
    }
    jobs.push_back(job);
  }
  return jobs;
}

// Where a result would be written over a report the run reads (by any name: a link, a hard
// link, `--output-dir .` beside reports of the result's extension), what says so; found before
// anything is converted, so nothing is lost.
std::optional<std::string> ReportReplaced(const std::vector<Job>& jobs, const CliStreams& streams) {
  ReportsRead reports;
  for (const Job& job : jobs) {
    reports.Add(job.report == "-" ? IdentityOf(streams.in) : IdentityOf(PathFromUtf8(job.report)),
                job.report);
  }
  for (const Job& job : jobs) {
    if (!job.output) continue;
    if (const std::optional<std::string_view> report = reports.ReplacedBy(*job.output)) {
      return messages::IsTheReport(PrintableName(Utf8FromPath(*job.output)),
                                   *report == "-" ? std::string() : PrintableName(*report));
    }
  }
  return std::nullopt;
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
  const auto& jobs = std::get<std::vector<Job>>(planned);
  if (const auto replaced = ReportReplaced(jobs, streams)) return UsageError(streams, *replaced);
  const FormatInfo& format = InfoOf(options.format);
  if (format.binary && !options.outputFile && !options.outputFolder && IsTerminal(streams.out)) {
    return UsageError(streams, messages::NotToTerminal(format.name));
  }
  if (options.compare) return CompareTwo(options, streams);
  if (options.outputFolder) {
    std::error_code made;
    std::filesystem::create_directories(PathFromUtf8(*options.outputFolder), made);
    if (made) {
      return Fail(streams,
                  messages::CannotMake(PrintableName(*options.outputFolder), made.message()));
    }
  }
  int status = 0;
  for (const Job& job : jobs) {
    status = Worse(status, ConvertOne(job, options, streams));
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
                      std::string(messages::kProgram) + ' ' + ZQV2GRID_VERSION + '\n');
    case CliOptions::Action::kConvert:
      break;
  }
  return ConvertAll(options, streams);
}

}  // namespace zqv
