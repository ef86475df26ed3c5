/*
 * Keeps lines as offset and length pairs into one shared string, so dropping lines from the front
 * changes only the spans. AssignText splits a whole text, and Append adds further lines behind it.
 * assignedSize_ marks where the assigned text ends, which lets SourceLineNumber tell its lines
 * from appended ones.
 */
#include <algorithm>
#include <cstring>

#include "conversion/report_data.h"

namespace zqv {

void WorkingLines::AssignText(std::string text) {
  storage_ = std::move(text);
  assignedSize_ = storage_.size();
  spans_.clear();

  const char* const begin = storage_.data();
  const char* const end = begin + storage_.size();
  const char* lineStart = begin;
  while (lineStart < end) {
    // Find the LF first, then look for an earlier CR only inside that stretch: both searches
    // are memchr, which keeps splitting at memory speed.
    const char* lf = static_cast<const char*>(std::memchr(lineStart, '\n', end - lineStart));
    if (lf == nullptr) lf = end;
    const char* cr = static_cast<const char*>(std::memchr(lineStart, '\r', lf - lineStart));
    const char* lineEnd = cr != nullptr ? cr : lf;
    spans_.push_back({static_cast<std::size_t>(lineStart - begin),
                      static_cast<std::size_t>(lineEnd - lineStart)});
    // CR LF is passed as one break and a lone CR as its own: "a\r\nb\rc" gives the spans (0,1),
    // (3,1) and (5,1).
    const bool crLf = cr != nullptr && cr + 1 == lf;
    lineStart = (cr != nullptr && !crLf) ? cr + 1 : lf + 1;
  }
}

std::string_view WorkingLines::Get(std::size_t index) const { return View(spans_.at(index)); }

void WorkingLines::Append(std::string_view line) {
  spans_.push_back({storage_.size(), line.size()});
  storage_.append(line);
}

void WorkingLines::Clear() {
  storage_ = std::string();
  // Lines appended after a clear start again at offset 0; with the old size left here they would
  // be given source line numbers.
  assignedSize_ = 0;
  spans_ = std::vector<Span>();
}

void WorkingLines::DeleteFirst(std::size_t count) {
  const auto doomed = static_cast<std::ptrdiff_t>(std::min(count, spans_.size()));
  spans_.erase(spans_.begin(), spans_.begin() + doomed);
}

std::size_t WorkingLines::SourceLineNumber(std::size_t index) const {
  const std::size_t offset = spans_.at(index).offset;
  if (offset >= assignedSize_) return 0;
  // Breaks are counted in the stored text rather than in spans_, so the numbers stay right after
  // DeleteFirst.
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (storage_[i] == '\n' || (storage_[i] == '\r' && storage_[i + 1] != '\n')) ++breaks;
  }
  return breaks + 1;
}

std::string WorkingLines::JoinedText() const {
  std::string joined;
  for (const Span& span : spans_) {
    joined.append(View(span));
    joined.push_back('\n');
  }
  return joined;
}

}  // namespace zqv
