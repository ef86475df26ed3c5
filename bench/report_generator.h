#pragma once

#include <cstddef>
#include <string>

namespace zqv::bench {

// A synthetic report of at least `minimumBytes` bytes (CR LF line breaks), laid out like a
// real one: a star-framed preamble, then entry after entry of a header, its column titles and
// per-true-count advantage lines (all noise), and its "Determined ..." value lines. The
// entries cycle through every cell of every table, so a long report rewrites each cell often.
[[nodiscard]] std::string MakeSyntheticReport(std::size_t minimumBytes);

}  // namespace zqv::bench
