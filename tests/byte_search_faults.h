#pragma once

// The byte searches against their plain definition, on random text: every byte value sought,
// the range starting at every offset of a 16-byte block and ending anywhere (a whole block at
// the end, or part of one), a match at a random position of the range (over the runs, every
// position of a block), or none, and matches just outside it. Shared by the
// native test and the WebAssembly check, which runs the vector version under Node.js.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/text/byte_search.h"

namespace zqv::test {

// What the searches got wrong, one line each; empty when they agree with the definition.
inline std::vector<std::string> ByteSearchFaults(std::uint32_t seed = 20261216) {
  std::mt19937 random(seed);
  std::vector<std::string> faults;
  const auto plainFirst = [](const char* from, const char* end, auto matches) -> const char* {
    for (; from < end; ++from) {
      if (matches(*from)) return from;
    }
    return nullptr;
  };
  const auto check = [&](const char* what, const char* found, const char* expected,
                         std::size_t offset, std::size_t length, int byte) {
    if (found == expected || faults.size() >= 20) return;
    faults.push_back(std::string(what) + " of byte " + std::to_string(byte) + " at offset " +
                     std::to_string(offset) + ", length " + std::to_string(length));
  };
  alignas(16) char text[80];
  for (int byte = 0; byte < 256; ++byte) {
    const char wanted = static_cast<char>(byte);
    const char other = static_cast<char>(byte ^ 0x2A);
    for (std::size_t offset = 0; offset < 16; ++offset) {
      for (std::size_t length = 0; offset + length <= sizeof text; ++length) {
        // Text without the byte sought, then one match planted, or none (at `length`).
        for (char& c : text) {
          do c = static_cast<char>(random());
          while (c == wanted || c == other);
        }
        const std::size_t planted = random() % (length + 1);
        if (planted < length) text[offset + planted] = random() % 2 ? wanted : other;
        // Matches just outside the range, which must not be found.
        if (offset > 0) text[offset - 1] = wanted;
        if (offset + length < sizeof text) text[offset + length] = other;
        const char* from = text + offset;
        const char* end = from + length;
        check("FindByte", FindByte(from, end, wanted),
              plainFirst(from, end, [wanted](char c) { return c == wanted; }), offset, length,
              byte);
        check("FindEitherByte", FindEitherByte(from, end, wanted, other),
              plainFirst(from, end, [wanted, other](char c) { return c == wanted || c == other; }),
              offset, length, byte);
        const bool holds = plainFirst(from, end, [wanted, other](char c) {
                             return c == wanted || c == other;
                           }) != nullptr;
        if (HoldsEitherByte(from, end, wanted, other) != holds && faults.size() < 20) {
          faults.push_back("HoldsEitherByte of byte " + std::to_string(byte) + " at offset " +
                           std::to_string(offset) + ", length " + std::to_string(length));
        }
      }
    }
  }
  return faults;
}

// The same over long ranges, where the two bytes sought lie far apart or one is absent (a
// report with CR line breaks only has no LF at all): random lengths up to 64 KiB, each byte at
// a random place or nowhere.
inline std::vector<std::string> FarApartFaults(std::uint32_t seed = 20261218) {
  std::mt19937 random(seed);
  std::vector<std::string> faults;
  std::string text;
  for (int round = 0; round < 400 && faults.size() < 20; ++round) {
    text.assign(random() % (std::size_t{1} << (1 + round % 16)), 'x');
    const auto place = [&]() -> std::size_t {
      return random() % 3 == 0 ? text.size() : random() % (text.size() + 1);
    };
    const std::size_t one = place();
    const std::size_t other = place();
    if (one < text.size()) text[one] = '\n';
    if (other < text.size()) text[other] = '\r';
    const std::size_t first = std::min(one, other);
    const char* const expected = first < text.size() ? text.data() + first : nullptr;
    const char* const end = text.data() + text.size();
    if (FindEitherByte(text.data(), end, '\n', '\r') != expected ||
        HoldsEitherByte(text.data(), end, '\n', '\r') != (expected != nullptr)) {
      faults.push_back("either byte in " + std::to_string(text.size()) + " bytes, LF at " +
                       std::to_string(one) + ", CR at " + std::to_string(other));
    }
  }
  return faults;
}

// What memcmp gets wrong against its definition (the sign of the first differing byte's
// difference, as unsigned bytes), where the page's build has one of its own: two texts that
// differ at one random position or not at all, of every length up to five blocks, from every
// offset of a block.
inline std::vector<std::string> MemcmpFaults(std::uint32_t seed = 20261216) {
  std::mt19937 random(seed);
  std::vector<std::string> faults;
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  alignas(16) unsigned char left[96];
  alignas(16) unsigned char right[96];
  for (int round = 0; round < 64; ++round) {
    for (std::size_t offset = 0; offset < 16; ++offset) {
      for (std::size_t length = 0; offset + length <= 80; ++length) {
        for (std::size_t at = 0; at < sizeof left; ++at) {
          left[at] = right[at] = static_cast<unsigned char>(random());
        }
        if (length > 0 && random() % 4 != 0) {
          right[offset + random() % length] = static_cast<unsigned char>(random());
        }
        int expected = 0;
        for (std::size_t at = offset; at < offset + length && expected == 0; ++at) {
          expected = left[at] - right[at];
        }
        if (sign(std::memcmp(left + offset, right + offset, length)) != sign(expected) &&
            faults.size() < 20) {
          faults.push_back("memcmp at offset " + std::to_string(offset) + ", length " +
                           std::to_string(length));
        }
      }
    }
  }
  return faults;
}

}  // namespace zqv::test
