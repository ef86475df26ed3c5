// The page's build only. WebAssembly's C library compares memory a byte at a time, and the
// compiler calls it for every comparison of texts however short (a prefix, a keyword, a
// header's words), on every line of a report. This memcmp takes its place there: 16 bytes at a
// time with the vector instructions, the last 16 overlapping those before; a shorter text in
// two words of eight or four bytes, overlapping likewise; the same answers.
#include <wasm_simd128.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int ByteDifference(const unsigned char* left, const unsigned char* right, std::size_t size) {
  for (std::size_t at = 0; at < size; ++at) {
    if (left[at] != right[at]) return left[at] - right[at];
  }
  return 0;
}

// Where the first of 16 bytes differs, or 16 where none does.
int FirstDifferenceOf16(const unsigned char* left, const unsigned char* right) {
  const auto same = static_cast<std::uint32_t>(
      wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(left), wasm_v128_load(right))));
  return std::countr_one(same);
}

template <typename Word>
Word Load(const unsigned char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// memcmp of `size` bytes, at least one Word and at most two: the first Word and the last one.
// WebAssembly is little-endian: the lowest differing bit is in the first differing byte.
template <typename Word>
int WordsDifference(const unsigned char* left, const unsigned char* right, std::size_t size) {
  const Word first = Load<Word>(left) ^ Load<Word>(right);
  if (first != 0) {
    const std::size_t at = std::countr_zero(first) / 8;
    return left[at] - right[at];
  }
  const std::size_t tail = size - sizeof(Word);
  const Word last = Load<Word>(left + tail) ^ Load<Word>(right + tail);
  if (last == 0) return 0;
  const std::size_t at = tail + std::countr_zero(last) / 8;
  return left[at] - right[at];
}

}  // namespace

extern "C" int memcmp(const void* leftBytes, const void* rightBytes, std::size_t size) {
  const auto* left = static_cast<const unsigned char*>(leftBytes);
  const auto* right = static_cast<const unsigned char*>(rightBytes);
  if (size >= 16) {
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
      const int differs = FirstDifferenceOf16(left + at, right + at);
      if (differs < 16) return left[at + differs] - right[at + differs];
    }
    if (at == size) return 0;
    at = size - 16;
    const int differs = FirstDifferenceOf16(left + at, right + at);
    return differs < 16 ? left[at + differs] - right[at + differs] : 0;
  }
  if (size >= 8) return WordsDifference<std::uint64_t>(left, right, size);
  if (size >= 4) return WordsDifference<std::uint32_t>(left, right, size);
  return ByteDifference(left, right, size);
}
