// The core for the browser: it converts a report as the page's file arrives, chunk by chunk (or
// pasted text, read as a stream), and gives back the result in every format, or the failure
// with the cleaned report's lines around the one that stopped it, read back from the file slice
// by slice. Compiled with emscripten; JavaScript sees BrowserReport.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <stdio.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/convert/fed_conversion.h"
#include "core/diagnosis/finding_sentences.h"
#include "core/files/file_handle.h"
#include "core/files/report_loader.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/result_formats.h"
#include "core/result/result_model.h"
#include "core/text/shortened_line.h"
#include "core/text/windows1252.h"
#include "web/warm_up_report.h"

namespace {

using emscripten::val;

// Bytes as a Uint8Array of JavaScript's own, copied out of the module's memory.
val Bytes(std::string_view bytes) {
  const val view(emscripten::typed_memory_view(
      bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
  return view.call<val>("slice");
}

// Where a report's bytes come from: pasted text, or the page's file, whose slices
// `readSlice(offset, length)` gives as a Uint8Array (shorter at the end, null when the file
// cannot be read). Either is read as a stream from its start, as often as needed.
class ReportSource {
 public:
  void SetText(std::string text) { text_ = std::move(text); }
  void SetFile(val readSlice) { readSlice_ = std::move(readSlice); }
  void Release() {
    text_ = std::string();
    readSlice_ = val::undefined();
  }

  // A stream of the report from its start.
  [[nodiscard]] zqv::FileHandle Open() const {
    const cookie_io_functions_t io{&ReadStream, nullptr, nullptr, &CloseStream};
    return zqv::FileHandle(fopencookie(new Stream{this, 0}, "rb", io));
  }

 private:
  struct Stream {
    const ReportSource* source;
    double offset;
  };

  // Up to `bytes` of the report from `offset` into `into`: the bytes read, or -1.
  ssize_t Read(double offset, char* into, std::size_t bytes) const {
    if (readSlice_.isUndefined()) {
      const std::size_t from = std::min(text_.size(), static_cast<std::size_t>(offset));
      const std::size_t got = std::min(bytes, text_.size() - from);
      std::memcpy(into, text_.data() + from, got);
      return static_cast<ssize_t>(got);
    }
    const val slice = readSlice_(offset, static_cast<double>(bytes));
    if (slice.isNull()) {
      errno = EIO;
      return -1;
    }
    const auto got = std::min(bytes, slice["length"].as<std::size_t>());
    val(emscripten::typed_memory_view(got, reinterpret_cast<unsigned char*>(into)))
        .call<void>("set", slice.call<val>("subarray", 0, static_cast<double>(got)));
    return static_cast<ssize_t>(got);
  }

  static ssize_t ReadStream(void* cookie, char* into, std::size_t bytes) {
    auto* stream = static_cast<Stream*>(cookie);
    const ssize_t got = stream->source->Read(stream->offset, into, bytes);
    if (got > 0) stream->offset += static_cast<double>(got);
    return got;
  }
  static int CloseStream(void* cookie) {
    delete static_cast<Stream*>(cookie);
    return 0;
  }

  std::string text_;
  val readSlice_ = val::undefined();
};

class BrowserReport {
 public:
  explicit BrowserReport(std::string name) : name_(std::move(name)) {}

  // Pasted text, UTF-8 from JavaScript's string: held as Windows-1252 where that has every
  // character of it, as the command line would read it saved so; as UTF-8 otherwise.
  void AddText(const std::string& utf8) {
    std::string bytes = zqv::Windows1252FromUtf8(utf8);
    source_.SetText(zqv::Windows1252ToUtf8(bytes) == utf8 ? std::move(bytes) : utf8);
  }
  // The page's file, whose lines are read back through `readSlice(offset, length)` once it is
  // converted, for a failure's context and the warnings' lines.
  void SetFile(val readSlice) { source_.SetFile(std::move(readSlice)); }

  // Starts converting the page's file, `size` bytes, fed as it arrives: Room and Filled for
  // each chunk, then Finish.
  void Begin(double size) {
    feeding_ = std::make_unique<zqv::FedConversion>(name_, tables_, diagnosis_,
                                                    static_cast<std::size_t>(size));
  }
  // Room for the next `bytes` of the file: a Uint8Array on the module's memory, to be filled at
  // once (the module's memory may move at its next call); null once the report has failed.
  val Room(double bytes) {
    const std::span<char> room = feeding_->Room(static_cast<std::size_t>(bytes));
    if (room.empty() && bytes > 0) return val::null();
    return val(
        emscripten::typed_memory_view(room.size(), reinterpret_cast<unsigned char*>(room.data())));
  }
  // The room holds the next `bytes` of the file: converts the lines now complete. False once
  // the report has failed (a NUL byte, no memory left): the rest need not be read.
  bool Filled(double bytes) { return feeding_->Filled(static_cast<std::size_t>(bytes)); }
  // The end of the file, or of its reading where it failed (`readable` false, as when the file
  // changed on the disk): the conversion's status, as Convert gives it.
  val Finish(bool readable) {
    const std::unique_ptr<zqv::FedConversion> feeding = std::move(feeding_);
    return StatusOf(feeding->Finish(readable));
  }

  // Converts and diagnoses the report: {ok: true, warnings: [finding...], warningsNotListed:
  // how many more were found than are listed}, or {ok: false,
  // message, line (0 when none), lines (the cleaned report's lines around the failing one, as
  // Windows-1252 bytes joined by LF), numbers (each one's number in the report), failing (the
  // failing line's place among them, -1 when none), note (the finding that explains the
  // failure, or null)}. A finding is {line (0 for the whole report), message, text (that line
  // of the report)}.
  val Convert() {
    return StatusOf(zqv::FailureOf(
        [this] {
          const zqv::FileHandle report = Opened();
          zqv::ConvertReportStream(report.get(), name_, tables_, diagnosis_);
        },
        &diagnosis_));
  }

  // The result in a format ("text", "tsv", ...), as the command line writes it: a Uint8Array.
  [[nodiscard]] val Written(const std::string& format) const {
    const std::optional<zqv::ResultFormat> named = zqv::FormatNamed(format);
    if (!named) return val::null();
    zqv::StringSink sink;
    zqv::WriteResultAs(*named, zqv::ModelOf(tables_, diagnosis_), name_, sink);
    return Bytes(sink.text);
  }

  // The comparison of this report (left) with `right` in every format that shows one, as the
  // command line's --compare writes it: {format name: Uint8Array}.
  [[nodiscard]] val ComparisonResults(const BrowserReport& right) const {
    const zqv::ResultModel leftModel = zqv::ModelOf(tables_);
    const zqv::ResultModel rightModel = zqv::ModelOf(right.tables_);
    const zqv::Comparison comparison(leftModel, rightModel);
    val results = val::object();
    for (const zqv::FormatInfo& info : zqv::AllFormats()) {
      if (!zqv::ShowsComparisons(info.format)) continue;
      zqv::StringSink sink;
      zqv::WriteComparisonAs(info.format, comparison, {name_, right.name_}, sink);
      results.set(std::string(info.name), Bytes(sink.text));
    }
    return results;
  }

  // Lets the report go once converted, so that only the tables stay.
  void Release() { source_.Release(); }

 private:
  // The status of a conversion that ended so (Convert).
  val StatusOf(std::optional<zqv::ConversionFailure> failure) {
    val status = val::object();
    status.set("ok", !failure);
    // How the page decodes the result text and the lines it is given: as the report is read.
    status.set("encoding",
               tables_.textEncoding == zqv::TextEncoding::kUtf8 ? "utf-8" : "windows-1252");
    if (!failure) {
      status.set("warnings", Findings(diagnosis_.Findings()));
      status.set("warningsNotListed", static_cast<double>(diagnosis_.FindingsLeftOut()));
      return status;
    }
    status.set("message", failure->message);
    status.set("line", static_cast<double>(failure->line));
    if (failure->cause == zqv::ConversionFailure::Cause::kContent) {
      constexpr std::size_t kAround = 5;
      zqv::AddContext(*failure, Opened().get(), name_, kAround);
      AddContext(status, *failure);
      // A note, as the window's error box gives it, names no cell: its header failed.
      status.set("note", failure->note ? Findings({*failure->note}, false)[0] : val::null());
    }
    return status;
  }

  [[nodiscard]] zqv::FileHandle Opened() const {
    zqv::FileHandle report = source_.Open();
    if (!report) throw std::bad_alloc();
    return report;
  }

  // Findings for the page, each labelled as every front end labels it, with the text of its
  // line, read back from the report.
  [[nodiscard]] val Findings(const std::vector<zqv::Finding>& found, bool cellsNamed = true) const {
    std::map<std::size_t, std::string> texts;
    for (const zqv::Finding& finding : found) {
      if (finding.line != 0) texts[finding.line];
    }
    if (!texts.empty()) {
      // Read only as far as the last line wanted: the findings kept are often all near the
      // start of a long report, and a second pass over the rest would take as long as the
      // conversion.
      const std::size_t last = texts.rbegin()->first;
      const zqv::FileHandle report = Opened();
      const zqv::TextEncoding encoding = tables_.textEncoding;
      zqv::ReadReport(report.get(), name_, [&](const zqv::ReportLine& line) {
        if (const auto wanted = texts.find(line.number); wanted != texts.end()) {
          wanted->second = zqv::ReportTextAsUtf8(zqv::ShortenedLine(line.text), encoding);
        }
        return line.number < last;
      });
    }
    const zqv::ResultModel model = zqv::ModelOf(tables_);
    val list = val::array();
    for (const zqv::Finding& finding : found) {
      val item = val::object();
      item.set("line", static_cast<double>(finding.line));
      const std::string cell = cellsNamed ? zqv::CellNameOf(model, finding) : std::string();
      item.set("label",
               zqv::ReportTextAsUtf8(zqv::LabelledFinding(finding, cell), tables_.textEncoding));
      item.set("text", finding.line != 0 ? texts[finding.line] : std::string());
      list.call<void>("push", item);
    }
    return list;
  }

  // The cleaned report's lines around the failing one, as Convert gives them.
  static void AddContext(val& status, const zqv::ConversionFailure& failure) {
    std::string lines;
    val numbers = val::array();
    for (std::size_t i = 0; i < failure.context.size(); ++i) {
      if (i > 0) lines.push_back('\n');
      lines.append(failure.context[i].text);
      numbers.call<void>("push", static_cast<double>(failure.context[i].number));
    }
    status.set("lines", Bytes(lines));
    status.set("numbers", numbers);
    status.set("failing", failure.failing ? static_cast<double>(*failure.failing) : -1.0);
  }

  std::string name_;
  ReportSource source_;
  zqv::TableSet tables_;
  zqv::ReportDiagnosis diagnosis_;
  std::unique_ptr<zqv::FedConversion> feeding_;  // while the file is fed
};

// The formats a result is written in, as the core lists them, for the page's download:
// [{name, extension, mediaType, description}], in the core's order.
val Formats() {
  val formats = val::array();
  for (const zqv::FormatInfo& info : zqv::AllFormats()) {
    val format = val::object();
    format.set("name", std::string(info.name));
    format.set("extension", std::string(info.extension));
    format.set("mediaType", std::string(info.mediaType));
    format.set("description", std::string(info.description));
    formats.call<void>("push", format);
  }
  return formats;
}

val WarmUpBytes() { return Bytes(WarmUpReport()); }

}  // namespace

EMSCRIPTEN_BINDINGS(zqv2grid) {
  emscripten::function("formats", &Formats);
  emscripten::function("warmUpReport", &WarmUpBytes);
  emscripten::class_<BrowserReport>("BrowserReport")
      .constructor<std::string>()
      .function("addText", &BrowserReport::AddText)
      .function("setFile", &BrowserReport::SetFile)
      .function("convert", &BrowserReport::Convert)
      .function("begin", &BrowserReport::Begin)
      .function("room", &BrowserReport::Room)
      .function("filled", &BrowserReport::Filled)
      .function("finish", &BrowserReport::Finish)
      .function("written", &BrowserReport::Written)
      .function("comparisonResults", &BrowserReport::ComparisonResults)
      .function("release", &BrowserReport::Release);
}
