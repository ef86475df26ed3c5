#pragma once

#include <QFont>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <string_view>

namespace Vcl {

// Where the characters of a line of Windows-1252 text fall when it is drawn in one font with
// neither kerning nor ligatures: every byte has one advance, and a tab goes on to the next tab
// stop. Any position in any line is then a sum over its bytes, with no layout kept.
class LineMetrics {
 public:
  explicit LineMetrics(QFont font);

  // The font to draw with: the one given, without kerning or ligatures, so that drawn text
  // matches the advances.
  [[nodiscard]] const QFont& Font() const { return font_; }

  [[nodiscard]] qreal Width(std::string_view line) const { return X(line, line.size()); }
  // The left edge of column `column` (a byte index), from the line's start.
  [[nodiscard]] qreal X(std::string_view line, std::size_t column) const;
  // The column boundary nearest to `x`.
  [[nodiscard]] std::size_t ColumnAt(std::string_view line, qreal x) const;

  struct Column {
    std::size_t index;
    qreal left;
  };
  // The first column that ends after `x`, and where it starts; the line's end if none does.
  [[nodiscard]] Column FirstEndingAfter(std::string_view line, qreal x) const;

  // Where the character at `x` ends.
  [[nodiscard]] qreal After(char byte, qreal x) const {
    return byte == '\t' ? (static_cast<int>(x / tabStop_) + 1) * tabStop_
                        : x + advances_[static_cast<unsigned char>(byte)];
  }

  // Whether the byte is drawn at all: tabs and control characters only take room.
  [[nodiscard]] bool IsDrawn(char byte) const { return drawn_[static_cast<unsigned char>(byte)]; }
  // Whether the byte is part of a word, as a double click selects one: a letter or digit of
  // Windows-1252, whatever the locale.
  [[nodiscard]] bool IsWordByte(char byte) const { return word_[static_cast<unsigned char>(byte)]; }

  [[nodiscard]] qreal LineHeight() const { return lineHeight_; }
  [[nodiscard]] qreal Ascent() const { return ascent_; }
  // The width shown for a selected line break.
  [[nodiscard]] qreal BreakWidth() const { return advances_[' ']; }

 private:
  QFont font_;
  std::array<qreal, 256> advances_{};
  std::array<bool, 256> drawn_{};
  std::array<bool, 256> word_{};
  qreal tabStop_;  // as Qt's text views have it
  qreal lineHeight_ = 0;
  qreal ascent_ = 0;
};

}  // namespace Vcl
