#pragma once

#include <cstddef>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <bit>
#include <cstdint>
#endif

// The byte searches every line of a report goes through (its line break, a phrase's first
// byte). Natively they are the C library's memchr, which compares 16 or 32 bytes at a time.
// WebAssembly's C library compares four at a time, so there they are written with its 128-bit
// vector instructions, 16 bytes at a time: the same answers, found as fast as the browser lets.
namespace zqv {

#if defined(__wasm_simd128__)
namespace simd {

// Where the first byte of [from, end) that `matches` (a block's bytes compared, as 0xFF or 0)
// is; null for none. Whole blocks are loaded only inside the range, the rest byte by byte.
template <typename Matches, typename MatchesByte>
const char* FindFirst(const char* from, const char* end, Matches matches, MatchesByte byte) {
  for (; end - from >= 16; from += 16) {
    const auto found =
        static_cast<std::uint32_t>(wasm_i8x16_bitmask(matches(wasm_v128_load(from))));
    if (found != 0) return from + std::countr_zero(found);
  }
  for (; from < end; ++from) {
    if (byte(*from)) return from;
  }
  return nullptr;
}

}  // namespace simd
#endif

// The first `byte` in [from, end), or null, as memchr finds it.
inline const char* FindByte(const char* from, const char* end, char byte) {
#if defined(__wasm_simd128__)
  const v128_t wanted = wasm_i8x16_splat(byte);
  return simd::FindFirst(
      from, end, [wanted](v128_t block) { return wasm_i8x16_eq(block, wanted); },
      [byte](char c) { return c == byte; });
#else
  return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
#endif
}

#if !defined(__wasm_simd128__)
// How far the first scans for either of two bytes look; most lines end within it.
inline constexpr std::size_t kNearWindow = 256;

// The first of two bytes in [from, stop): two of the C library's scans, the second only as
// far as the first found.
inline const char* FindEitherByteWithin(const char* from, const char* stop, char one, char other) {
  const char* const found = FindByte(from, stop, one);
  const char* const earlier = FindByte(from, found != nullptr ? found : stop, other);
  return earlier != nullptr ? earlier : found;
}

// The same in [from, end) where `one` is not in [from, near): `other` there, then both in
// windows that double beyond it while neither byte is in them, so that each byte is scanned at
// most twice.
[[gnu::noinline]] inline const char* FindEitherByteFar(const char* from, const char* near,
                                                       const char* end, char one, char other) {
  if (const char* const earlier = FindByte(from, near, other)) return earlier;
  from = near;
  for (std::size_t window = 2 * kNearWindow; from < end; window *= 2) {
    const char* const stop = static_cast<std::size_t>(end - from) > window ? from + window : end;
    if (const char* const found = FindEitherByteWithin(from, stop, one, other)) return found;
    from = stop;
  }
  return nullptr;
}
#endif

// The first byte in [from, end) that is `one` or `other`, or null.
inline const char* FindEitherByte(const char* from, const char* end, char one, char other) {
#if defined(__wasm_simd128__)
  const v128_t first = wasm_i8x16_splat(one);
  const v128_t second = wasm_i8x16_splat(other);
  return simd::FindFirst(
      from, end,
      [first, second](v128_t block) {
        return wasm_v128_or(wasm_i8x16_eq(block, first), wasm_i8x16_eq(block, second));
      },
      [one, other](char c) { return c == one || c == other; });
#else
  // `one` within a window first, then `other` before it, as most lines end; beyond the window,
  // the far search: finding a byte costs about the distance to it, however far off the other
  // is, so a report with CR line breaks only is split as fast as one with LF.
  const std::size_t left = static_cast<std::size_t>(end - from);
  const char* const near = left > kNearWindow ? from + kNearWindow : end;
  const char* const found = FindByte(from, near, one);
  if (found == nullptr) return FindEitherByteFar(from, near, end, one, other);
  const char* const earlier = FindByte(from, found, other);
  return earlier != nullptr ? earlier : found;
#endif
}

// Whether [from, end) holds `one` or `other`: natively two scans, the second only where the
// first finds nothing.
inline bool HoldsEitherByte(const char* from, const char* end, char one, char other) {
#if defined(__wasm_simd128__)
  return FindEitherByte(from, end, one, other) != nullptr;
#else
  return FindByte(from, end, one) != nullptr || FindByte(from, end, other) != nullptr;
#endif
}

}  // namespace zqv
