// Converts synthetic reports of 1 MB and 100 MB held in memory; reports bytes per second.
// BM_ConvertReport is the window's way: the report converted and diagnosed as it is loaded into
// lines, which are then replaced by the result. The
// command line's way is measured with and without the diagnosis beside it, on every shape
// (argument: megabytes, shape), for what the diagnosis costs in the same build.
#include <benchmark/benchmark.h>

#include "core/convert/convert_report.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/files/report_loader.h"
#include "report_generator.h"

namespace {

void BM_ConvertReport(benchmark::State& state) {
  const std::string report =
      zqv::bench::MakeSyntheticReport(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zqv::WorkingLines lines;
    zqv::TableSet tables;
    zqv::ReportDiagnosis diagnosis;
    zqv::InPlaceConversion conversion(tables, diagnosis);
    const zqv::TextEncoding encoding = zqv::LoadReportText(
        lines, report, "synthetic.txt",
        [&conversion](const zqv::ReportLine& line) { return conversion.Keeps(line); });
    conversion.Finish(lines, encoding);
    benchmark::DoNotOptimize(lines.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
BENCHMARK(BM_ConvertReport)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

// Line by line as read, nothing held: the conversion alone, or with the diagnosis beside it as
// the command line has it.
template <bool kDiagnosed>
void BM_ConvertLineByLine(benchmark::State& state) {
  const std::string report =
      zqv::bench::MakeSyntheticReport(static_cast<std::size_t>(state.range(0)) << 20,
                                      static_cast<zqv::bench::ReportShape>(state.range(1)));
  for (auto _ : state) {
    zqv::TableSet tables;
    zqv::ReportDiagnosis diagnosis;
    if constexpr (kDiagnosed) {
      zqv::ConvertReportText(report, "synthetic.txt", tables, diagnosis);
    } else {
      zqv::ConvertReportText(report, "synthetic.txt", tables);
    }
    benchmark::DoNotOptimize(tables.InsuranceIndex.Cell(1, 1));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report.size()));
}
void EveryShape(benchmark::internal::Benchmark* benchmark) {
  for (const auto shape : {zqv::bench::ReportShape::kRealistic, zqv::bench::ReportShape::kDense,
                           zqv::bench::ReportShape::kSpaces}) {
    benchmark->Args({100, static_cast<std::int64_t>(shape)});
  }
}
BENCHMARK(BM_ConvertLineByLine<false>)->Apply(EveryShape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLineByLine<true>)->Apply(EveryShape)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
