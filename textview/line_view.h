#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <compare>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/working_lines.h"
#include "textview/line_metrics.h"

class QMenu;
class QRect;

namespace Vcl {

// A place in the text: a line and a column (a byte index) in it, both from 0.
struct TextPosition {
  std::size_t line = 0;
  std::size_t column = 0;
  auto operator<=>(const TextPosition&) const = default;
};

// A read-only view of lines of Windows-1252 text that lays out only the lines on screen, so
// that a report of millions of lines, or one line of millions of characters, shows at once.
// Beyond the lines themselves it keeps only where each line starts in the whole text, and that
// only once assistive technologies ask for places in it. Lines are not wrapped. The text can be
// selected with the mouse and the keyboard (Ctrl+A) and copied (Ctrl+C) as in a read-only
// plain-text editor: the selected lines joined by line feeds.
class LineView : public QAbstractScrollArea {
 public:
  explicit LineView(QWidget* parent);

  // Shows `lines`, which the view reads as it draws, from the top and with nothing selected.
  // They must outlive the view or be shown again after they change.
  void ShowLines(const zqv::WorkingLines& lines);
  [[nodiscard]] std::size_t LineCount() const;

  // Selects line `index` whole and scrolls it into the middle of the view.
  void SelectLine(std::size_t index);
  void SelectAll();
  // Selects from `anchor` to `caret`, puts the caret there and scrolls it into view.
  void Select(TextPosition anchor, TextPosition caret);
  [[nodiscard]] TextPosition Anchor() const { return anchor_; }
  [[nodiscard]] TextPosition Caret() const { return caret_; }
  // Copies the selection, if there is one, and then tells `onCopy` (SetOnCopy).
  void Copy() const;
  void SetOnCopy(std::function<void()> onCopy) { onCopy_ = std::move(onCopy); }
  [[nodiscard]] QString SelectedText() const { return TextBetween(anchor_, caret_); }
  // The text between two places, in either order, its lines joined by line feeds.
  [[nodiscard]] QString TextBetween(TextPosition from, TextPosition to) const;
  [[nodiscard]] bool HasSelection() const { return anchor_ != caret_; }
  // The line shown at the top.
  [[nodiscard]] std::size_t FirstVisibleLine() const;

  // Places as character offsets into the whole text as it is copied (the lines joined by line
  // feeds), as assistive technologies count them.
  [[nodiscard]] std::size_t TextLength() const;
  [[nodiscard]] std::size_t OffsetOf(TextPosition position) const;
  [[nodiscard]] TextPosition PositionOfOffset(std::size_t offset) const;
  // The place nearest to a point of the viewport, and where a character is drawn there.
  [[nodiscard]] TextPosition PositionAt(QPoint point) const;
  [[nodiscard]] QRect CharacterRect(TextPosition position) const;
  // The part of the viewport that the text on screen takes: the rows that hold lines, as wide
  // as the longest of them; empty where no line shows.
  [[nodiscard]] QRect TextOnScreen() const;
  // Scrolls as little as brings the place into view.
  void ScrollIntoView(TextPosition position);

  // A hint shown, greyed, while there are no lines.
  void SetPlaceholderText(const QString& text);
  // The hint shown while the view holds no line; empty where none is shown.
  [[nodiscard]] QString ShownPlaceholder() const {
    return LineCount() == 0 ? placeholder_ : QString();
  }

  // A menu with Copy and Select All, as text views have; the caller owns it.
  [[nodiscard]] QMenu* CreateStandardContextMenu();

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  enum class Move {
    kLeft,
    kRight,
    kWordLeft,   // to the start of this value or word, or the one before
    kWordRight,  // to the start of the next
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kLineStart,
    kLineEnd,
    kTop,
    kEnd
  };

  [[nodiscard]] std::string_view Line(std::size_t index) const;
  [[nodiscard]] int RowsOnScreen() const;
  [[nodiscard]] TextPosition Moved(TextPosition from, Move move) const;
  [[nodiscard]] TextPosition WordLeftOf(TextPosition from) const;
  [[nodiscard]] TextPosition WordRightOf(TextPosition from) const;
  void MoveCaret(TextPosition to, bool keepAnchor);
  void TellTextShown();
  // Opens the context menu at the caret; true once it has been handled.
  bool OpenMenuAtCaret();
  // Sets the selection without scrolling, and tells the screen and assistive technologies.
  void SetSelection(TextPosition anchor, TextPosition caret);
  [[nodiscard]] const std::vector<std::size_t>& LineStarts() const;
  void MeasureLines();
  void UpdateScrollBars();
  void PaintLine(QPainter& painter, std::size_t index, qreal top) const;
  void RestartCaretBlink();
  // Where the word a double click at `column` selects starts and ends.
  [[nodiscard]] std::pair<std::size_t, std::size_t> WordAt(std::string_view line,
                                                           std::size_t column) const;

  const zqv::WorkingLines* lines_ = nullptr;
  LineMetrics metrics_;
  qreal textWidth_ = 0;  // of the widest line
  TextPosition anchor_;  // where the selection started
  TextPosition caret_;   // where it ends, and where the caret is
  bool selecting_ = false;
  QBasicTimer caretBlink_;
  QElapsedTimer sinceDoubleClick_;  // for a third click
  bool caretShown_ = true;
  QString placeholder_;
  // Each line's offset in the whole text, worked out when first asked for.
  mutable std::vector<std::size_t> lineStarts_;
  std::function<void()> onCopy_;
};

}  // namespace Vcl
