// Converts synthetic reports of 1 MB and 100 MB held in memory; reports bytes per second.
// BM_ConvertReport is the window's way: the report loaded as lines, then converted.
#include <benchmark/benchmark.h>

#include "core/convert/convert_report.h"
#include "core/files/report_loader.h"
#include "core/report/report_converter.h"
#include "report_generator.h"

namespace {

void BM_ConvertReport(benchmark::State& state) {
  const std::string report =
      zqv::bench::MakeSyntheticReport(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zqv::WorkingLines lines;
    zqv::LoadReportText(lines, report, "synthetic.txt", zqv::SurvivesNoiseFilter);
    zqv::TableSet tables;
    zqv::ConvertReport(lines, tables);
    benchmark::DoNotOptimize(lines.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(BM_ConvertReport)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

// The command line's way: line by line as read, nothing held.
void BM_ConvertLineByLine(benchmark::State& state) {
  const std::string report =
      zqv::bench::MakeSyntheticReport(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zqv::TableSet tables;
    zqv::ConvertReportText(report, "synthetic.txt", tables);
    benchmark::DoNotOptimize(tables.InsuranceIndex.Cell(1, 1));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(BM_ConvertLineByLine)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
