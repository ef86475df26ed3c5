#include "core/convert/conversion_failure.h"

#include <algorithm>
#include <deque>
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

// The cleaned lines around a failing one, kept as a report is read: up to `around` before it
// (since the last line that ends the preamble), the line itself, and up to `around` after it.
// No line after a failure can end the preamble, or the failure would have been part of it.
class ContextKeeper {
 public:
  ContextKeeper(std::size_t failingLine, std::size_t around)
      : failingLine_(failingLine), around_(around) {}

  // The next line the noise filter keeps; whether the context is complete.
  bool Add(const ReportLine& line) {
    if (failing_) {
      lines_.push_back({line.number, std::string(line.text)});
      return ++after_ == around_;
    }
    if (line.number > failingLine_) return true;  // the failing line is no cleaned line
    if (IsPreambleMark(line.text)) {
      lines_.clear();
      return false;
    }
    lines_.push_back({line.number, std::string(line.text)});
    if (line.number == failingLine_) {
      failing_ = lines_.size() - 1;
      return around_ == 0;
    }
    if (lines_.size() > around_) lines_.pop_front();
    return false;
  }

  void Into(ConversionFailure& failure) {
    if (!failing_) return;
    failure.context.assign(std::make_move_iterator(lines_.begin()),
                           std::make_move_iterator(lines_.end()));
    failure.failing = failing_;
  }

 private:
  std::size_t failingLine_;
  std::size_t around_;
  std::deque<ConversionFailure::NumberedLine> lines_;
  std::optional<std::size_t> failing_;  // its place in lines_
  std::size_t after_ = 0;
};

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
  failure.context.clear();
  failure.failing.reset();
  if (failure.line == 0) return;
  ContextKeeper keeper(failure.line, around);
  ReadReport(report, name, [&keeper](const ReportLine& line) {
    return !SurvivesNoiseFilter(line.text) || !keeper.Add(line);  // nothing after it is read
  });
  keeper.Into(failure);
}

}  // namespace zqv
