// Writes a synthetic report of a given size and shape, for measuring the converter on large
// input:   zqv-make-report MEGABYTES OUTPUT [realistic|dense|spaces]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "report_generator.h"

namespace {

// Names match exactly, letter case included; any other name gives no value, which main answers
// with the usage line.
std::optional<zqv::bench::ReportShape> ShapeNamed(std::string_view name) {
  using zqv::bench::ReportShape;
  if (name == "realistic") return ReportShape::kRealistic;
  if (name == "dense") return ReportShape::kDense;
  if (name == "spaces") return ReportShape::kSpaces;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view shapeName = argc == 4 ? argv[3] : "realistic";
  const std::optional<zqv::bench::ReportShape> shape = ShapeNamed(shapeName);
  if (argc < 3 || argc > 4 || !shape) {
    std::fprintf(stderr, "Usage: zqv-make-report MEGABYTES OUTPUT [realistic|dense|spaces]\n");
    return 2;
  }
  const std::size_t megabytes = std::strtoull(argv[1], nullptr, 10);
  // The shift turns megabytes into bytes: 3 becomes 3145728. An argument that does not start with
  // a number reads as 0, which leaves just the preamble.
  const std::string report = zqv::bench::MakeSyntheticReport(megabytes << 20, *shape);
  std::FILE* out = std::fopen(argv[2], "wb");
  // The result of fclose counts too, since buffered bytes may reach the disk only then and a full
  // disk would show up there.
  if (out == nullptr || std::fwrite(report.data(), 1, report.size(), out) != report.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
