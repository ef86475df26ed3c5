#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a report's text is read where it is shown. Reports are written in Windows-1252, but an
// editor that saves UTF-8 makes one of UTF-8: an en dash typed into it must then be shown as
// one, not as "â€“". Result text files keep the report's bytes either way.
namespace zqv {

enum class TextEncoding : unsigned char { kWindows1252, kUtf8 };

// Tells the encoding of text fed in pieces: UTF-8 where it begins with the UTF-8 byte order
// mark, or is well-formed UTF-8 and holds a character beyond ASCII; Windows-1252 otherwise
// (ASCII reads alike either way). ASCII is passed over a block at a time, so a report costs
// little more than one look at each block; once the text is no UTF-8, nothing more is looked at.
class EncodingSniffer {
 public:
  void Add(std::string_view piece);
  // Of all that was added.
  [[nodiscard]] TextEncoding Encoding() const;
  // Whether all that was added is well-formed UTF-8: no overlong form, surrogate, code point
  // past U+10FFFF or sequence cut short.
  [[nodiscard]] bool WellFormed() const { return !illFormed_ && continuations_ == 0; }

 private:
  void NoteByteOrderMark(std::string_view piece);
  // Takes one byte; false where it makes the text ill-formed.
  bool Take(unsigned char byte);

  std::size_t seen_ = 0;  // of the first three bytes
  bool byteOrderMark_ = true;
  bool illFormed_ = false;
  bool beyondAscii_ = false;
  // The continuation bytes the character being read still needs, and the range the next one
  // must lie in.
  unsigned continuations_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

// Whether `bytes` are well-formed UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view bytes);

// Report text as UTF-8: Windows-1252 read character by character; UTF-8 as it is, with each
// byte of an ill-formed sequence (a quote cut inside a character) as U+FFFD.
[[nodiscard]] std::string ReportTextAsUtf8(std::string_view bytes, TextEncoding encoding);

}  // namespace zqv
