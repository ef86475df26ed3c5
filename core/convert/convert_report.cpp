/*
 * Converts a report from a stream, a file or a text into a TableSet, and renders a TableSet as
 * lines. The stream, file and text functions each pair a reader with ConvertAsRead, which feeds
 * the converter line by line as the report is read. ConvertReport instead works on lines already
 * held and, through InPlaceConversion, replaces them with the result.
 */
#include "core/convert/convert_report.h"

#include <string>

#include "core/files/report_loader.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"

namespace zqv {
namespace {

// Appends the lines of what it receives; every line ends with LF.
class LineCollector : public ByteSink {
 public:
  explicit LineCollector(WorkingLines& lines) : lines_(lines) {}
  // A line may arrive in several pieces: "ab\ncd" and then "e\n" append "ab" and "cde". A rest
  // without an LF waits in line_ and is not appended until one follows.
  void Write(std::string_view bytes) override {
    for (std::size_t lf; (lf = bytes.find('\n')) != std::string_view::npos;) {
      line_.append(bytes.substr(0, lf));
      lines_.Append(line_);
      line_.clear();
      bytes.remove_prefix(lf + 1);
    }
    line_.append(bytes);
  }

 private:
  WorkingLines& lines_;
  std::string line_;
};

// Feeds what `read` hands to its sink to the conversion, and finishes it.
template <typename Observer, typename Read>
void ConvertAsRead(TableSet& tables, Observer& observer, Read read) {
  BasicReportConverter<Observer> converter(tables, observer);
  // The encoding is known only when the reader returns. It is stored before Finish, so it is set
  // even when Finish throws.
  tables.textEncoding = read([&converter](const ReportLine& line) {
    converter.AddLine(line);
    // True asks the reader to go on to the next line.
    return true;
  });
  converter.Finish();
}

auto StreamRead(std::FILE* stream, std::string_view name) {
  return [=](const LineSink& sink) { return ReadReport(stream, name, sink); };
}
// `path` is captured by reference, so the returned reader must run while the caller's path exists;
// the callers here use it within the same expression.
auto FileRead(const std::filesystem::path& path, std::string_view name) {
  return [&path, name](const LineSink& sink) { return ReadReportFile(path, name, sink); };
}
auto TextRead(std::string_view text, std::string_view name) {
  return [=](const LineSink& sink) { return ReadReportText(text, name, sink); };
}

}  // namespace

void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables,
                         ConversionObserver& observer) {
  ConvertAsRead(tables, observer, StreamRead(stream, name));
}
void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, NoObserver(), StreamRead(stream, name));
}

void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables,
                       ConversionObserver& observer) {
  ConvertAsRead(tables, observer, FileRead(path, name));
}
void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, NoObserver(), FileRead(path, name));
}

void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables,
                       ConversionObserver& observer) {
  ConvertAsRead(tables, observer, TextRead(text, name));
}
void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, NoObserver(), TextRead(text, name));
}

void InPlaceConversion::Finish(WorkingLines& kept, TextEncoding encoding) {
  tables_.textEncoding = encoding;
  try {
    converter_.Finish();
  } catch (const ConversionError&) {
    // On malformed content `kept` still holds the report's lines, now without the preamble, and
    // the caller gets them along with the exception.
    CutPreamble(kept);
    throw;
  }
  // WriteResult appends, so without this the result would follow the report's own lines.
  kept.Clear();
  WriteResult(tables_, kept);
}

void ConvertReport(WorkingLines& lines, TableSet& tables, ConversionObserver& observer) {
  InPlaceConversion conversion(tables, observer);
  EncodingSniffer encoding;
  lines.DeleteIf([&](std::string_view line, std::size_t number) {
    // This comes before Keeps decides, so lines that are then deleted count towards the encoding
    // too.
    encoding.Add(line);
    return !conversion.Keeps({line, number});
  });
  conversion.Finish(lines, encoding.Encoding());
}

void WriteResult(const TableSet& tables, WorkingLines& lines) {
  LineCollector collector(lines);
  WriteText(ModelOf(tables), collector);
}

}  // namespace zqv
