// Times the command line's conversion of one report file, nothing else: read as it converts,
// diagnosed, and its result text written into memory. Built natively and as WebAssembly for
// Node.js (bench/measure_wasm.sh runs both on the same files), so that the two compilers of
// one core are compared without process start-up, module compilation or output in the way.
// With --context N, a report that fails is then shown as the page and the comparison window
// show it: with the N lines around the failing one, read again from the file.
//   zqv-conversion-timer [--context N] REPORT [RUNS]   prints the median milliseconds of RUNS
//   (5) runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/files/byte_sink.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"

namespace {

// Shows a failure with `around` lines on either side of it; a report that cannot be read is
// an error of the timer's own.
void ShowFailure(zqv::ConversionFailure failure, const char* report, std::size_t around) {
  if (failure.cause != zqv::ConversionFailure::Cause::kContent) {
    throw std::runtime_error(failure.message);
  }
  std::FILE* file = std::fopen(report, "rb");
  if (file == nullptr) throw std::runtime_error("cannot open the report again");
  zqv::AddContext(failure, file, report, around);
  std::fclose(file);
}

double ConversionMilliseconds(const char* report, std::optional<std::size_t> context) {
  const auto started = std::chrono::steady_clock::now();
  zqv::TableSet tables;
  zqv::ReportDiagnosis diagnosis;
  const auto failure = zqv::FailureOf(
      [&] { zqv::ConvertReportFile(report, report, tables, diagnosis); }, &diagnosis);
  if (failure && !context) throw std::runtime_error(failure->message);
  if (failure) ShowFailure(*failure, report, *context);
  zqv::StringSink sink;
  if (!failure) {
    zqv::WriteResultAs(zqv::ResultFormat::kText, zqv::ModelOf(tables, diagnosis), report, sink);
  }
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - started;
  return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::size_t> context;
  if (argc > 2 && std::string_view(argv[1]) == "--context") {
    context = static_cast<std::size_t>(std::max(0, std::atoi(argv[2])));
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    std::fputs("usage: zqv-conversion-timer [--context N] REPORT [RUNS]\n", stderr);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  try {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) times.push_back(ConversionMilliseconds(argv[1], context));
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zqv-conversion-timer: %s\n", error.what());
    return 1;
  }
  return 0;
}
