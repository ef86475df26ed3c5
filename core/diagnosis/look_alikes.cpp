#include "core/diagnosis/look_alikes.h"

#include <array>

namespace zqv {
namespace {

struct Spelling {
  std::string_view utf8;
  char windows1252;  // 0 where Windows-1252 has none
  LookAlike character;
};

constexpr std::array<Spelling, 15> kLookAlikes = {{
    {"\xE2\x80\x93", '\x96', {"an en dash (U+2013)", "\"-\""}},
    {"\xE2\x80\x94", '\x97', {"an em dash (U+2014)", "\"-\""}},
    {"\xE2\x88\x92", 0, {"a minus sign (U+2212)", "\"-\""}},
    {"\xE2\x80\x90", 0, {"a hyphen (U+2010)", "\"-\""}},
    {"\xE2\x80\x91", 0, {"a non-breaking hyphen (U+2011)", "\"-\""}},
    {"\xE2\x80\x92", 0, {"a figure dash (U+2012)", "\"-\""}},
    {"\xE2\x80\x9C", '\x93', {"a curly quote (U+201C)", "a straight quote"}},
    {"\xE2\x80\x9D", '\x94', {"a curly quote (U+201D)", "a straight quote"}},
    {"\xE2\x80\x98", '\x91', {"a curly apostrophe (U+2018)", "a straight apostrophe"}},
    {"\xE2\x80\x99", '\x92', {"a curly apostrophe (U+2019)", "a straight apostrophe"}},
    {"\xC2\xA0", '\xA0', {"a non-breaking space (U+00A0)", "a space"}},
    {"\xE2\x80\xAF", 0, {"a narrow non-breaking space (U+202F)", "a space"}},
    {"\xE2\x80\x89", 0, {"a thin space (U+2009)", "a space"}},
    {"\xE2\x80\x8B", 0, {"a zero-width space (U+200B)", ""}},
    {"\xC2\xAD", '\xAD', {"a soft hyphen (U+00AD)", ""}},
}};

}  // namespace

std::optional<LookAlike> LookAlikeIn(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) continue;
    const std::string_view rest = text.substr(at);
    for (const Spelling& spelling : kLookAlikes) {
      if (rest.starts_with(spelling.utf8)) return spelling.character;
    }
    for (const Spelling& spelling : kLookAlikes) {
      if (spelling.windows1252 != 0 && text[at] == spelling.windows1252) {
        return spelling.character;
      }
    }
  }
  return std::nullopt;
}

}  // namespace zqv
