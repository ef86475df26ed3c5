// The page's build only. WebAssembly's C library compares memory a byte at a time, and the
// compiler calls it for every comparison of texts however short (a prefix, a keyword, a
// header's words), on every line of a report. This memcmp takes its place there: 16 bytes at a
// time with the vector instructions, then eight, then byte by byte; the same answers.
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

}  // namespace

extern "C" int memcmp(const void* leftBytes, const void* rightBytes, std::size_t size) {
  auto left = static_cast<const unsigned char*>(leftBytes);
  auto right = static_cast<const unsigned char*>(rightBytes);
  for (; size >= 16; size -= 16, left += 16, right += 16) {
    const auto same = static_cast<std::uint32_t>(
        wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(left), wasm_v128_load(right))));
    if (same != 0xFFFF) {
      const int at = std::countr_one(same);
      return left[at] - right[at];
    }
  }
  if (size >= 8) {
    std::uint64_t l = 0;
    std::uint64_t r = 0;
    std::memcpy(&l, left, 8);
    std::memcpy(&r, right, 8);
    if (l != r) return ByteDifference(left, right, 8);
    size -= 8;
    left += 8;
    right += 8;
  }
  return ByteDifference(left, right, size);
}
