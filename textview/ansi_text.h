#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/text/text_encoding.h"

// Reports and messages are 8-bit text in Windows-1252 (a report an editor saved as UTF-8 is read
// so where its text is quoted); the window shows them as Unicode.
namespace Vcl {

// Every byte becomes one character: ASCII as is, 0x80-0x9F as Windows-1252 assigns them (its
// five unassigned bytes as the C1 controls of the same value), 0xA0-0xFF as in Latin-1.
[[nodiscard]] QString FromAnsi(std::string_view bytes);

// The reverse; a character Windows-1252 lacks becomes "?".
[[nodiscard]] std::string ToAnsi(const QString& text);

// A report's text, or a message quoting it, read in the report's encoding: UTF-8 with each byte of
// an ill-formed sequence as U+FFFD.
[[nodiscard]] QString FromReportText(std::string_view bytes, zqv::TextEncoding encoding);

}  // namespace Vcl
