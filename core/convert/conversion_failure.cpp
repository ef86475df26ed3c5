#include "core/convert/conversion_failure.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/files/report_file_error.h"
#include "core/files/report_loader.h"
#include "core/report/report_converter.h"
#include "core/text/conversion_error.h"

namespace zqv {
namespace {

ConversionFailure Failure(ConversionFailure::Cause cause, std::string message,
                          std::size_t line = 0) {
  ConversionFailure failure;
  failure.cause = cause;
  failure.message = std::move(message);
  failure.line = line;
  return failure;
}

}  // namespace

std::optional<ConversionFailure> FailureOf(const std::function<void()>& convert,
                                           const ReportDiagnosis* diagnosis) {
  using Cause = ConversionFailure::Cause;
  try {
    convert();
    return std::nullopt;
  } catch (const ConversionError& error) {
    ConversionFailure failure = Failure(Cause::kContent, error.what(), error.SourceLine());
    const Finding* note = diagnosis ? diagnosis->NoteOn(error.SourceLine()) : nullptr;
    if (note != nullptr) failure.note = *note;
    return failure;
  } catch (const ReportTooLargeError& error) {
    return Failure(Cause::kTooLarge, error.what());
  } catch (const ReportFileError& error) {
    return Failure(Cause::kUnreadable, error.what());
  } catch (const std::bad_alloc&) {
    return Failure(Cause::kOutOfMemory, std::string(kOutOfMemory));
  }
}

std::optional<std::size_t> IndexOfLine(const WorkingLines& lines, std::size_t sourceLine) {
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (lines.SourceLineNumber(i) == sourceLine) return i;
  }
  return std::nullopt;
}

void AddContext(ConversionFailure& failure, const WorkingLines& cleaned, std::size_t around) {
  failure.context.clear();
  failure.failing.reset();
  const std::optional<std::size_t> failing =
      failure.line == 0 ? std::nullopt : IndexOfLine(cleaned, failure.line);
  if (!failing) return;
  const std::size_t first = *failing > around ? *failing - around : 0;
  const std::size_t end = std::min(cleaned.Count(), *failing + around + 1);
  for (std::size_t shown = first; shown < end; ++shown) {
    failure.context.push_back({cleaned.SourceLineNumber(shown), std::string(cleaned.Get(shown))});
  }
  failure.failing = *failing - first;
}

void AddContext(ConversionFailure& failure, std::FILE* report, std::string_view name,
                std::size_t around) {
  WorkingLines cleaned;
  LoadReport(cleaned, report, name,
             [](const ReportLine& line) { return SurvivesNoiseFilter(line.text); });
  CutPreamble(cleaned);
  AddContext(failure, cleaned, around);
}

}  // namespace zqv
