// Loads arbitrary bytes as a report and converts them, and stops at the first result that
// breaks the converter's promises: a failure is one of its own messages; a success is the
// 63 result lines in the fixed block layout; the same bytes always convert the same way:
// loaded whole or with the noise dropped while loading, converted line by line as read (which
// also shows that a conversion repeats), and fed in pieces of any size as the page feeds a
// file, with the same findings.
// The diagnosis run beside the conversion changes none of it, and every finding and note names
// a line the report has. On a few results every format is checked too (format_checks.h).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert/convert_report.h"
#include "core/convert/fed_conversion.h"
#include "core/files/report_file_error.h"
#include "core/files/report_loader.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"
#include "core/text/conversion_error.h"
#include "format_checks.h"

namespace {

struct Outcome {
  std::string result;  // the result text, or the error message
  std::size_t errorLine = 0;
  bool failed = false;
  bool operator==(const Outcome&) const = default;
};

void Violation(const char* what, const Outcome& outcome) {
  std::fprintf(stderr, "violation: %s\n%s\n", what, outcome.result.c_str());
  std::abort();
}

Outcome ResultOf(const zqv::TableSet& tables) {
  zqv::WorkingLines lines;
  zqv::WriteResult(tables, lines);
  return {lines.JoinedText()};
}

template <typename Conversion>
Outcome Catching(Conversion conversion) {
  try {
    return conversion();
  } catch (const zqv::ConversionError& error) {
    return {error.what(), error.SourceLine(), true};
  } catch (const zqv::ReportFileError& error) {
    return {error.what(), 0, true};
  }
}

Outcome ConvertLoaded(std::string_view bytes, const zqv::LineFilter& keep) {
  return Catching([&] {
    zqv::WorkingLines lines;
    zqv::LoadReportText(lines, bytes, "fuzz", keep);
    zqv::TableSet tables;
    zqv::ConvertReport(lines, tables);
    return Outcome{lines.JoinedText()};
  });
}

// How many lines the report has, as the conversion numbers them: its line breaks (CR LF, lone
// CR, lone LF), and a last line without one; none for a report with a NUL byte, which is refused.
std::size_t LineCount(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return 0;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  const char last = bytes.empty() ? '\n' : bytes.back();
  return lines + (last == '\n' || last == '\r' ? 0 : 1);
}

// Whether to check the formats on this input's result: one input in 16, chosen by its bytes
// so that a finding repeats; writers_fuzzer checks them on results of every kind.
bool ChecksFormats(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes) % 16 == 0;
}

Outcome ConvertDiagnosed(std::string_view bytes) {
  zqv::ReportDiagnosis diagnosis;
  zqv::TableSet tables;
  const Outcome outcome = Catching([&] {
    zqv::ConvertReportText(bytes, "fuzz", tables, diagnosis);
    return ResultOf(tables);
  });
  if (!outcome.failed && ChecksFormats(bytes)) {
    fuzz::CheckEveryFormat(zqv::ModelOf(tables, diagnosis));
  }
  const std::size_t lines = LineCount(bytes);
  for (const zqv::Finding& finding : diagnosis.Findings()) {
    if (finding.line > lines || finding.headerLine > lines || finding.message.empty()) {
      Violation("a finding names a line the report does not have", {finding.message});
    }
  }
  if (outcome.failed && outcome.errorLine != 0) {
    const zqv::Finding* note = diagnosis.NoteOn(outcome.errorLine);
    if (note != nullptr && (note->line == 0 || note->line > lines)) {
      Violation("a note names a line the report does not have", {note->message});
    }
  }
  return outcome;
}

Outcome ConvertLineByLine(std::string_view bytes) {
  return Catching([&] {
    zqv::TableSet tables;
    zqv::ConvertReportText(bytes, "fuzz", tables);
    return ResultOf(tables);
  });
}

// The findings of a diagnosis, a line each, to compare two conversions by.
std::string FindingsText(const zqv::ReportDiagnosis& diagnosis) {
  std::string text;
  for (const zqv::Finding& finding : diagnosis.Findings()) {
    text.append(std::to_string(finding.line)).append(": ").append(finding.message) += '\n';
  }
  return text;
}

// Fed as the page feeds a file, in pieces of 1 to 64 bytes whose sizes the input's own bytes
// choose (so that a finding repeats); the findings, against those of the conversion read whole
// (of a report that is read at all).
Outcome ConvertFed(std::string_view bytes) {
  zqv::TableSet tables;
  zqv::ReportDiagnosis diagnosis;
  zqv::FedConversion fed("fuzz", tables, diagnosis, bytes.size());
  std::minstd_rand pieces(static_cast<std::uint32_t>(std::hash<std::string_view>{}(bytes)));
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = std::min<std::size_t>(bytes.size() - at, 1 + pieces() % 64);
    const std::span<char> room = fed.Room(size);
    if (room.empty()) break;
    std::copy_n(bytes.data() + at, size, room.data());
    if (!fed.Filled(size)) break;
    at += size;
  }
  const std::optional<zqv::ConversionFailure> failure = fed.Finish();
  zqv::TableSet wholeTables;
  zqv::ReportDiagnosis whole;
  Catching([&] {
    zqv::ConvertReportText(bytes, "fuzz", wholeTables, whole);
    return Outcome{};
  });
  // A report refused for a NUL byte is refused whole, but fed in pieces its lines before the
  // piece with the NUL are diagnosed first; only its failure counts.
  const bool refused = failure && failure->cause == zqv::ConversionFailure::Cause::kUnreadable;
  if (!refused && FindingsText(diagnosis) != FindingsText(whole)) {
    Violation("fed in pieces, the findings differ", {FindingsText(diagnosis)});
  }
  if (failure) return {failure->message, failure->line, true};
  return ResultOf(tables);
}

bool IsOwnMessage(std::string_view message) {
  constexpr std::string_view kInvalidInteger = "' is not a valid integer value";
  return message == "Range check error" ||
         message ==
             "Cannot read file \"fuzz\". It contains a NUL byte and is not a plain text "
             "report" ||
         (message.size() > kInvalidInteger.size() && message.starts_with('\'') &&
          message.ends_with(kInvalidInteger));
}

// The number of quoted cells, each followed by one space, that make up a row; -1 if the row is
// not made of such cells.
int CountCells(std::string_view row) {
  int cells = 0;
  std::size_t i = 0;
  while (i < row.size()) {
    if (row[i] != '"') return -1;
    for (++i;; ++i) {
      if (i + 1 >= row.size()) return -1;
      if (row[i] == '"' && row[i + 1] == '"') {
        ++i;  // a doubled quote inside the cell
      } else if (row[i] == '"') {
        break;
      }
    }
    if (row[i + 1] != ' ') return -1;
    i += 2;
    ++cells;
  }
  return cells;
}

bool HasResultLayout(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return false;
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  if (lines.size() != 63 || lines[0] != "INSURANCE INDEX") return false;
  std::string insurance(lines[1]);
  if (CountCells(insurance + " ") != 1) return false;
  std::size_t next = 2;
  const zqv::TableSet shapes;
  for (const auto grid : zqv::TableSet::kGrids) {
    const zqv::IndexTable& table = shapes.*grid;
    if (lines[next++] != "" || lines[next++] != table.Layout().title) return false;
    for (int row = 0; row < table.Rows(); ++row) {
      if (CountCells(lines[next++]) != table.Columns()) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Outcome plain = ConvertLoaded(bytes, zqv::KeepEveryLine);
  const auto survivesNoise = [](const zqv::ReportLine& line) {
    return zqv::SurvivesNoiseFilter(line.text);
  };
  if (!(plain == ConvertLoaded(bytes, survivesNoise))) {
    Violation("loading with the noise filter changed the outcome", plain);
  }
  if (!(plain == ConvertLineByLine(bytes))) Violation("line by line differs", plain);
  if (!(plain == ConvertDiagnosed(bytes))) Violation("the diagnosis changed the outcome", plain);
  if (!(plain == ConvertFed(bytes))) Violation("fed in pieces, the outcome differs", plain);
  if (plain.failed && !IsOwnMessage(plain.result)) Violation("unknown message", plain);
  if (!plain.failed && !HasResultLayout(plain.result)) Violation("result layout", plain);
  return 0;
}
