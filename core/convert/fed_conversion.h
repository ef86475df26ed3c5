#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/convert/conversion_failure.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/files/report_feed.h"
#include "core/report/report_converter.h"
#include "core/tables/table_set.h"

namespace zqv {

// A report converted and diagnosed as its bytes are fed in, as a page reads a file's chunks:
// Room and Filled for each piece, then Finish, which tells how the conversion failed, if it
// did. A failure while it is fed (a NUL byte, no memory left) ends the feeding there: nothing
// more is converted, and Room and Filled say so, so that the rest need not be read.
class FedConversion {
 public:
  // `name` names the report in messages; `expectedBytes`, where known, the report's size.
  FedConversion(std::string_view name, TableSet& tables, ReportDiagnosis& diagnosis,
                std::size_t expectedBytes = 0);
  FedConversion(const FedConversion&) = delete;  // its feed calls back into it
  FedConversion& operator=(const FedConversion&) = delete;

  // Room for up to `most` more bytes, to be filled at once and told of with Filled; empty once
  // the conversion has failed.
  [[nodiscard]] std::span<char> Room(std::size_t most);
  // `bytes` of the room were filled: converts the lines now complete. False once the
  // conversion has failed.
  bool Filled(std::size_t bytes);
  // The end of the report, `whole` where every byte of it was fed (not where its reading
  // failed, which is a failure of its own): how the conversion failed, if it did.
  [[nodiscard]] std::optional<ConversionFailure> Finish(bool whole = true);

 private:
  std::string_view name_;
  TableSet& tables_;
  ReportDiagnosis& diagnosis_;
  ReportConverter converter_;
  ReportFeed feed_;
  std::optional<ConversionFailure> failure_;
};

}  // namespace zqv
