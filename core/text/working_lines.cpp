/*
 * Keeps line bytes in blocks and the list itself as spans pointing into them. Append copies a line
 * into reserved room and records its span; deleting drops spans only. The bytes, and views of
 * them, therefore last until Clear or destruction.
 */
#include "core/text/working_lines.h"

#include <algorithm>
#include <cstring>

namespace zqv {

char* WorkingLines::Reserve(std::size_t length) {
  // When a line does not fit, the rest of the old block is given up.
  if (length > room_) {
    // Blocks double from 4 KiB to 1 MiB: small lists stay small, large ones need few blocks.
    constexpr std::size_t kFirstBlock = std::size_t{1} << 12;
    constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
    // The shift stops at 8, where 4 KiB has reached 1 MiB, so it cannot overflow however many
    // blocks there are.
    const std::size_t doubled =
        std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocks_.size(), 8));
    // A line longer than that gets a block of exactly its length.
    room_ = std::max(doubled, length);
    blocks_.push_back(std::unique_ptr<char[]>(new char[room_]));  // left unset: written first
    free_ = blocks_.back().get();
  }
  char* const reserved = free_;
  free_ += length;
  room_ -= length;
  return reserved;
}

void WorkingLines::Append(std::string_view line, std::size_t sourceLine) {
  char* const bytes = Reserve(line.size());
  if (!line.empty()) std::memcpy(bytes, line.data(), line.size());
  spans_.push_back({bytes, line.size(), sourceLine});
}

void WorkingLines::Clear() {
  spans_ = std::deque<Span>();
  blocks_ = std::vector<std::unique_ptr<char[]>>();
  free_ = nullptr;
  room_ = 0;
}

void WorkingLines::DeleteFirst(std::size_t count) {
  const auto doomed = static_cast<std::ptrdiff_t>(std::min(count, spans_.size()));
  spans_.erase(spans_.begin(), spans_.begin() + doomed);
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
