// Writes a synthetic report of a given size, for measuring the converter on large input:
//   zqv-make-report MEGABYTES OUTPUT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "report_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: zqv-make-report MEGABYTES OUTPUT\n");
    return 2;
  }
  const std::size_t megabytes = std::strtoull(argv[1], nullptr, 10);
  const std::string report = zqv::bench::MakeSyntheticReport(megabytes << 20);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(report.data(), 1, report.size(), out) != report.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
