/*
 * Converts 8-bit report text to the window's Unicode strings and back, byte by byte through the
 * Windows-1252 functions, except that UTF-8 reports go to Qt's own decoder.
 */
#include "textview/ansi_text.h"

#include "core/text/windows1252.h"

namespace Vcl {
QString FromAnsi(std::string_view bytes) {
  // The string starts unfilled, so the loop must write exactly one character per byte.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes)
    *out++ = QChar(zqv::CharacterOfByte(static_cast<unsigned char>(byte)));
  return text;
}

QString FromReportText(std::string_view bytes, zqv::TextEncoding encoding) {
  if (encoding == zqv::TextEncoding::kWindows1252) return FromAnsi(bytes);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) bytes.push_back(zqv::ByteOfCharacter(c.unicode()));
  return bytes;
}

}  // namespace Vcl
