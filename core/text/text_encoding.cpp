#include "core/text/text_encoding.h"

#include <algorithm>

#include "core/text/windows1252.h"

namespace zqv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a lead byte of UTF-8 says: the sequence's length (0 for a byte that leads none), and the
// range of its second byte that keeps the form shortest and the code point a scalar value
// within U+10FFFF.
struct Lead {
  unsigned length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

constexpr Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte >= 0xE0 && byte <= 0xEF) {
    return {3, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF)};
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    return {4, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF)};
  }
  return {};
}

// Blocks of ASCII are passed over whole: a loop the compiler turns into vector instructions.
constexpr std::size_t kBlock = 1024;

bool HoldsNonAscii(const unsigned char* block) {
  unsigned char any = 0;
#pragma GCC unroll 16
  for (std::size_t i = 0; i < kBlock; ++i) any |= block[i];
  return (any & 0x80) != 0;
}

// The length of the well-formed sequence at the start of `bytes`; 0 for an ill-formed one.
std::size_t WellFormedLength(std::string_view bytes) {
  const auto first = static_cast<unsigned char>(bytes.front());
  if (first < 0x80) return 1;
  const Lead lead = LeadOf(first);
  if (lead.length == 0 || bytes.size() < lead.length) return 0;
  for (std::size_t next = 1; next < lead.length; ++next) {
    const auto byte = static_cast<unsigned char>(bytes[next]);
    if (byte < (next == 1 ? lead.low : 0x80) || byte > (next == 1 ? lead.high : 0xBF)) return 0;
  }
  return lead.length;
}

}  // namespace

void EncodingSniffer::Add(std::string_view piece) {
  if (seen_ < kByteOrderMark.size()) NoteByteOrderMark(piece);
  if (illFormed_) return;
  const auto* at = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* const end = at + piece.size();
  while (at < end) {
    if (continuations_ == 0 && static_cast<std::size_t>(end - at) >= kBlock && !HoldsNonAscii(at)) {
      at += kBlock;
      continue;
    }
    // A block that holds more than ASCII is read byte by byte, so that no byte is looked at
    // more than twice.
    for (const auto* const stop = at + std::min<std::size_t>(kBlock, end - at); at < stop; ++at) {
      if (!Take(*at)) return;
    }
  }
}

void EncodingSniffer::NoteByteOrderMark(std::string_view piece) {
  for (const char byte : piece.substr(0, kByteOrderMark.size() - seen_)) {
    byteOrderMark_ = byteOrderMark_ && byte == kByteOrderMark[seen_];
    ++seen_;
  }
}

bool EncodingSniffer::Take(unsigned char byte) {
  if (continuations_ > 0) {
    illFormed_ = byte < low_ || byte > high_;
    --continuations_;
    low_ = 0x80;
    high_ = 0xBF;
  } else if (byte >= 0x80) {
    const Lead lead = LeadOf(byte);
    illFormed_ = lead.length == 0;
    beyondAscii_ = true;
    continuations_ = lead.length - 1;
    low_ = lead.low;
    high_ = lead.high;
  }
  return !illFormed_;
}

TextEncoding EncodingSniffer::Encoding() const {
  const bool markedUtf8 = byteOrderMark_ && seen_ == kByteOrderMark.size();
  return markedUtf8 || (WellFormed() && beyondAscii_) ? TextEncoding::kUtf8
                                                      : TextEncoding::kWindows1252;
}

bool IsUtf8(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.Add(bytes);
  return sniffer.WellFormed();
}

std::string ReportTextAsUtf8(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kWindows1252) return Windows1252ToUtf8(bytes);
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = WellFormedLength(bytes);
    text.append(length > 0 ? bytes.substr(0, length) : "\xEF\xBF\xBD");
    bytes.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return text;
}

}  // namespace zqv
