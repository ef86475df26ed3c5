/*
 * Measures text by a table: the constructor takes the advance of each of the 256 byte values once
 * for the font, and the queries walk a line from its start, summing through After. They can't
 * begin midway, because a tab's width depends on where it starts.
 */
#include "textview/line_metrics.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextOption>
#include <utility>

#include "core/text/windows1252.h"

namespace Vcl {

LineMetrics::LineMetrics(QFont font)
    : font_(std::move(font)), tabStop_(QTextDocument().defaultTextOption().tabStopDistance()) {
  font_.setKerning(false);
  font_.setStyleStrategy(QFont::PreferNoShaping);
  const QFontMetricsF metrics(font_);
  for (std::size_t byte = 0; byte < advances_.size(); ++byte) {
    const QChar character(zqv::CharacterOfByte(static_cast<unsigned char>(byte)));
    drawn_[byte] = character.isPrint();
    word_[byte] = character.isLetterOrNumber();
    // A tab or control character gets 0 here; After gives the tab its width from the tab stops
    // instead.
    advances_[byte] = drawn_[byte] ? metrics.horizontalAdvance(character) : 0;
  }
  lineHeight_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
}

qreal LineMetrics::X(std::string_view line, std::size_t column) const {
  qreal x = 0;
  for (std::size_t i = 0; i < column && i < line.size(); ++i) x = After(line[i], x);
  return x;
}

std::size_t LineMetrics::ColumnAt(std::string_view line, qreal x) const {
  qreal left = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const qreal right = After(line[i], left);
    // The middle decides: for a character from 0 to 10, x = 4 gives its own column and x = 5 the
    // next.
    if (x < (left + right) / 2) return i;
    left = right;
  }
  return line.size();
}

LineMetrics::Column LineMetrics::FirstEndingAfter(std::string_view line, qreal x) const {
  qreal left = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const qreal right = After(line[i], left);
    if (right > x) return {i, left};
    left = right;
  }
  return {line.size(), left};
}

}  // namespace Vcl
