#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/tables/table_set.h"

namespace zqv::test {

// The 63 result lines of a table set, each ended by LF.
[[nodiscard]] std::string ResultText(const TableSet& tables);

// The result text a set of stores gives, built independently of any conversion.
[[nodiscard]] std::string ExpectedResult(const std::function<void(TableSet&)>& stores = {});

// The outcome of converting a report line by line as it is read: the result text, or
// "<line>: <message>" for a failure.
[[nodiscard]] std::string ConvertedAsRead(std::string_view report);

}  // namespace zqv::test
