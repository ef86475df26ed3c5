// Times the command line's conversion of one report file, nothing else: read as it converts,
// diagnosed, and its result text written into memory. Built natively and as WebAssembly for
// Node.js (bench/measure_wasm.sh runs both on the same files), so that the two compilers of
// one core are compared without process start-up, module compilation or output in the way.
//   zqv-conversion-timer REPORT [RUNS]   prints the median milliseconds of RUNS (5) runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/convert/convert_report.h"
#include "core/files/byte_sink.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"

namespace {

double ConversionMilliseconds(const char* report) {
  const auto started = std::chrono::steady_clock::now();
  zqv::TableSet tables;
  zqv::ReportDiagnosis diagnosis;
  zqv::ConvertReportFile(report, report, tables, &diagnosis);
  zqv::StringSink sink;
  zqv::WriteResultAs(zqv::ResultFormat::kText, zqv::ModelOf(tables, diagnosis), report, sink);
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - started;
  return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: zqv-conversion-timer REPORT [RUNS]\n", stderr);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  try {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) times.push_back(ConversionMilliseconds(argv[1]));
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zqv-conversion-timer: %s\n", error.what());
    return 1;
  }
  return 0;
}
