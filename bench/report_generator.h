#pragma once

#include <cstddef>
#include <string>

namespace zqv::bench {

// The shapes a synthetic report can have. Each starts with a star-framed preamble.
enum class ReportShape {
  // Laid out like a real report: entry after entry of a header, its column titles and
  // per-true-count advantage lines (all noise), and its "Determined ..." value lines. The
  // entries cycle through every cell of every table, so a long report rewrites each cell often.
  kRealistic,
  // The same entries without noise: header, value and surrender lines only. Most lines are
  // headers or values, and lines are short, so the cost per line shows.
  kDense,
  // Lines of 79 spaces: what a search for phrases that begin with spaces finds hardest.
  kSpaces,
};

// A synthetic report of at least `minimumBytes` bytes, CR LF line breaks.
[[nodiscard]] std::string MakeSyntheticReport(std::size_t minimumBytes,
                                              ReportShape shape = ReportShape::kRealistic);

}  // namespace zqv::bench
