#include "core/diagnosis/diagnosed_conversion.h"

#include "core/files/report_loader.h"

namespace zqv {

DiagnosedConversion::DiagnosedConversion(TableSet& tables, ReportDiagnosis& diagnosis)
    : diagnosis_(diagnosis), converter_(tables, &diagnosis) {}

// The diagnosis sees the line first: the converter may take its text.
void DiagnosedConversion::AddLine(const ReportLine& line) {
  const LinePhrases phrases = FindLinePhrases(line.text);
  // Value lines and noise tell the diagnosis nothing: the pairing tells it what it needs.
  if (phrases.kind == HeaderKind::kValueLine) return converter_.AddLine(line, phrases);
  if (phrases.noise || IsPreambleMark(line.text)) {
    diagnosis_.AddKeywordLine(line, phrases, nullptr);
    return converter_.AddLine(line, phrases);
  }
  ParseHeaderInto(line.text, phrases, parsed_);
  diagnosis_.AddKeywordLine(line, phrases, &parsed_);
  converter_.AddHeader(line, parsed_);
}

// The conversion finishes first: it tells the diagnosis of a header left waiting.
void DiagnosedConversion::Finish() {
  try {
    converter_.Finish();
  } catch (const ConversionError&) {
    diagnosis_.Finish();
    throw;
  }
  diagnosis_.Finish();
}

namespace {

template <typename Read>
void ConvertAndDiagnose(TableSet& tables, ReportDiagnosis& diagnosis, Read read) {
  DiagnosedConversion conversion(tables, diagnosis);
  read([&conversion](const ReportLine& line) { conversion.AddLine(line); });
  conversion.Finish();
}

}  // namespace

void ConvertAndDiagnoseStream(std::FILE* stream, std::string_view name, TableSet& tables,
                              ReportDiagnosis& diagnosis) {
  ConvertAndDiagnose(tables, diagnosis,
                     [&](const LineSink& sink) { ReadReport(stream, name, sink); });
}

void ConvertAndDiagnoseFile(const std::filesystem::path& path, std::string_view name,
                            TableSet& tables, ReportDiagnosis& diagnosis) {
  ConvertAndDiagnose(tables, diagnosis,
                     [&](const LineSink& sink) { ReadReportFile(path, name, sink); });
}

void ConvertAndDiagnoseText(std::string_view text, std::string_view name, TableSet& tables,
                            ReportDiagnosis& diagnosis) {
  ConvertAndDiagnose(tables, diagnosis,
                     [&](const LineSink& sink) { ReadReportText(text, name, sink); });
}

}  // namespace zqv
