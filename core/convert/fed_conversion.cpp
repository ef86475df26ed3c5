/*
 * Passes fed bytes to the feed, whose callback hands its lines to the converter, and keeps the
 * first failure of the feeding in failure_. Once that is set, Room, Filled and Finish leave the
 * feed and the converter alone.
 */
#include "core/convert/fed_conversion.h"

#include <cerrno>

#include "core/files/error_text.h"
#include "core/files/report_file_error.h"

namespace zqv {

FedConversion::FedConversion(std::string_view name, TableSet& tables, ReportDiagnosis& diagnosis,
                             std::size_t expectedBytes)
    : name_(name),
      tables_(tables),
      diagnosis_(diagnosis),
      converter_(tables, diagnosis),
      feed_(
          name,
          [this](const ReportLine& line) {
            converter_.AddLine(line);
            return true;
          },
          expectedBytes) {}

std::span<char> FedConversion::Room(std::size_t most) {
  std::span<char> room;
  if (!failure_) failure_ = FailureOf([&] { room = feed_.Room(most); }, &diagnosis_);
  return room;
}

bool FedConversion::Filled(std::size_t bytes) {
  if (!failure_) failure_ = FailureOf([&] { feed_.Filled(bytes); }, &diagnosis_);
  return !failure_;
}

std::optional<ConversionFailure> FedConversion::Finish(bool whole) {
  if (failure_) return failure_;
  return FailureOf(
      [&] {
        // Thrown inside the lambda so that a broken read is reported through FailureOf like the
        // other failures, and before the feed and converter are finished on a partial report.
        if (!whole) ThrowCannotReadFile(name_, ErrorText(EIO));
        feed_.Finish();
        tables_.textEncoding = feed_.Encoding();
        converter_.Finish();
      },
      &diagnosis_);
}

}  // namespace zqv
