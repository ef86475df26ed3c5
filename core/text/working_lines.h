#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zqv {

// An ordered list of 8-bit text lines, addressed from 0: the report as the conversion works on
// it, and the result it is replaced with. A line read from a report keeps the number it had
// there, so that an error can point the user to it.
//
// The bytes of the lines are packed into large blocks that never move once written, and each
// line is a span of one of them: a report of millions of lines needs no allocation per line,
// and growing the list never copies what it holds.
class WorkingLines {
 public:
  [[nodiscard]] std::size_t Count() const { return spans_.size(); }
  [[nodiscard]] std::string_view Get(std::size_t index) const { return View(spans_.at(index)); }
  // `sourceLine`: the line's 1-based number in the report it was read from; 0 for none.
  void Append(std::string_view line, std::size_t sourceLine = 0);
  void Clear();

  // Deletes every line for which `doomed(line, sourceLine)` is true, keeping the others in
  // order, in one pass that asks about each line once, first to last.
  template <typename Predicate>
  void DeleteIf(Predicate doomed) {
    auto kept = spans_.begin();
    for (const Span& span : spans_) {
      if (!doomed(View(span), span.sourceLine)) *kept++ = span;
    }
    spans_.erase(kept, spans_.end());
  }
  // Deletes lines 0 to count - 1.
  void DeleteFirst(std::size_t count);

  [[nodiscard]] std::size_t SourceLineNumber(std::size_t index) const {
    return spans_.at(index).sourceLine;
  }

  // All lines, each followed by LF.
  [[nodiscard]] std::string JoinedText() const;

 private:
  struct Span {
    const char* bytes;
    std::size_t length;
    std::size_t sourceLine;
  };
  [[nodiscard]] static std::string_view View(const Span& span) { return {span.bytes, span.length}; }
  [[nodiscard]] char* Reserve(std::size_t length);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;    // the unused end of the last block
  std::size_t room_ = 0;    // its length
  std::deque<Span> spans_;  // a deque grows without moving what it holds
};

}  // namespace zqv
