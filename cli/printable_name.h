#pragma once

#include <string>
#include <string_view>

namespace zqv {

// A file name as it may appear in a one-line message: control characters are escaped (\n, \t,
// \r, and \xHH for the others), so that a name can never break the line. Other bytes stay.
[[nodiscard]] std::string PrintableName(std::string_view name);

}  // namespace zqv
