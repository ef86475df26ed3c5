/*
 * Shows read-only text as rows of one height, drawing just the rows on screen and keeping no
 * layout. Keys and mouse clicks become a TextPosition through Moved or PositionAt and go to
 * Select, which has SetSelection clamp the anchor and caret and tell a screen reader, then scrolls
 * to the caret. The vertical scroll bar counts lines and the horizontal one pixels; painting and
 * hit-testing both start from their values. ShowLines and a font change measure the whole text
 * anew, which sets the scroll ranges.
 */
#include "textview/line_view.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRectF>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/text/text_ops.h"
#include "textview/ansi_text.h"
#include "textview/line_view_accessible.h"

namespace Vcl {
namespace {

// The type is tested first, since the cast to QContextMenuEvent holds only for an event of that
// type.
bool IsKeyboardMenu(const QEvent* event) {
  return event->type() == QEvent::ContextMenu &&
         static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
}

// The room around the text, as Qt's text views leave it.
qreal Margin() {
  // Static, so that a QTextDocument is built for it once and not at each paint or mouse move.
  static const qreal margin = QTextDocument().documentMargin();
  return margin;
}

}  // namespace

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent), metrics_(font()) {
  InstallLineViewAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  // The paint code draws text, selection and caret but no background, so this fill is what clears
  // the former contents before each repaint.
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  // In pixels, unlike the vertical bar, whose steps are lines.
  horizontalScrollBar()->setSingleStep(20);
  UpdateScrollBars();
}

// Keeps a pointer to `lines` and takes no copy, so the caller must keep them alive for as long as
// the view shows them.
void LineView::ShowLines(const zqv::WorkingLines& lines) {
  lines_ = &lines;
  // LineStarts rebuilds its table when the line count differs, so a new text with as many lines as
  // the old one would otherwise keep the old offsets.
  lineStarts_.clear();
  anchor_ = caret_ = {};
  MeasureLines();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  TellTextShown();
}

void LineView::SetPlaceholderText(const QString& text) {
  placeholder_ = text;
  viewport()->update();
}

// A screen reader is told of the new text, and speaks it where the view has the focus. It is
// told the beginning, at most kMostToldCharacters: a report of millions of lines is read
// through the text interface as it is needed, not sent whole.
void LineView::TellTextShown() {
  // Returns before any offset is asked for, as the first one makes LineStarts go through every
  // line.
  if (!QAccessible::isActive()) return;
  constexpr std::size_t kMostToldCharacters = 4096;
  const QString shown = TextBetween({}, PositionOfOffset(kMostToldCharacters));
  QAccessibleTextUpdateEvent changed(this, 0, QString(), shown);
  QAccessible::updateAccessibility(&changed);
  QAccessibleTextCursorEvent caret(this, 0);
  QAccessible::updateAccessibility(&caret);
}

// The lines are read as they are now: they may have changed since they were shown.
std::size_t LineView::LineCount() const { return lines_ != nullptr ? lines_->Count() : 0; }

// An index past the end gives an empty line, which lets Moved and CharacterRect work on an empty
// text without checks of their own.
std::string_view LineView::Line(std::size_t index) const {
  return index < LineCount() ? lines_->Get(index) : std::string_view();
}

void LineView::SelectLine(std::size_t index) {
  if (index >= LineCount()) return;
  const int rows = RowsOnScreen();
  verticalScrollBar()->setValue(static_cast<int>(index) - rows / 2);
  horizontalScrollBar()->setValue(0);
  // SetSelection and not Select, which would scroll right to the caret at the end of a long line
  // and hide its beginning.
  SetSelection({index, 0}, {index, Line(index).size()});
}

// The caret goes to the end of the text, but the view stays where it is, as SetSelection does not
// scroll.
void LineView::SelectAll() {
  const std::size_t count = LineCount();
  SetSelection({}, count == 0 ? TextPosition{} : TextPosition{count - 1, Line(count - 1).size()});
}

void LineView::Select(TextPosition anchor, TextPosition caret) {
  SetSelection(anchor, caret);
  // Scrolls to caret_ and not to the argument, since SetSelection may have clamped it.
  ScrollIntoView(caret_);
}

// Both ends are clamped to the lines as they are now, first the line and then the column within
// it, so a caller may pass a position past the end. Every change of the selection after ShowLines
// goes through here.
void LineView::SetSelection(TextPosition anchor, TextPosition caret) {
  const auto valid = [this](TextPosition position) {
    if (LineCount() == 0) return TextPosition{};
    const std::size_t line = std::min(position.line, LineCount() - 1);
    return TextPosition{line, std::min(position.column, Line(line).size())};
  };
  const TextPosition caretBefore = caret_;
  anchor_ = valid(anchor);
  caret_ = valid(caret);
  // Also asks for the repaint that shows the new selection, so it must come before the return
  // below.
  RestartCaretBlink();
  if (!QAccessible::isActive()) return;
  const int caretOffset = static_cast<int>(OffsetOf(caret_));
  QAccessibleTextSelectionEvent selection(this,
                                          static_cast<int>(OffsetOf(std::min(anchor_, caret_))),
                                          static_cast<int>(OffsetOf(std::max(anchor_, caret_))));
  selection.setCursorPosition(caretOffset);
  QAccessible::updateAccessibility(&selection);
  // A screen reader reads the line, word or character the caret moved to.
  if (caret_ == caretBefore) return;
  QAccessibleTextCursorEvent moved(this, caretOffset);
  QAccessible::updateAccessibility(&moved);
}

// Offsets count each line's bytes and one for its break. The table has one entry more than there
// are lines: "ab" and "c" give 0, 3 and 5, the last being where a further line would start.
const std::vector<std::size_t>& LineView::LineStarts() const {
  if (lineStarts_.size() != LineCount() + 1) {
    lineStarts_.assign(1, 0);
    for (std::size_t line = 0; line < LineCount(); ++line) {
      lineStarts_.push_back(lineStarts_.back() + Line(line).size() + 1);
    }
  }
  return lineStarts_;
}

// The last line has no break after it, so the one counted for it is taken off: 5 - 1 = 4 for "ab"
// and "c".
std::size_t LineView::TextLength() const { return LineCount() == 0 ? 0 : LineStarts().back() - 1; }

std::size_t LineView::OffsetOf(TextPosition position) const {
  const std::vector<std::size_t>& starts = LineStarts();
  // A line past the last one gives the end of the text, which also covers a text without lines,
  // where the table holds a single 0.
  if (position.line + 1 >= starts.size()) return TextLength();
  return starts[position.line] + std::min(position.column, Line(position.line).size());
}

TextPosition LineView::PositionOfOffset(std::size_t offset) const {
  const std::vector<std::size_t>& starts = LineStarts();
  if (LineCount() == 0) return {};
  const auto after = std::upper_bound(starts.begin(), starts.end() - 1, offset);
  const auto line = static_cast<std::size_t>(after - starts.begin()) - 1;
  return {line, std::min(offset - starts[line], Line(line).size())};
}

QRect LineView::CharacterRect(TextPosition position) const {
  const std::string_view line = Line(position.line);
  const qreal left = metrics_.X(line, position.column);
  // At the line's end there is no character, and the rectangle has no width before it is rounded
  // out to whole pixels.
  const qreal right =
      position.column < line.size() ? metrics_.After(line[position.column], left) : left;
  // Subtracted as floating point, because a line above the first visible one gives a negative row,
  // which an unsigned difference could not hold.
  const qreal row = static_cast<qreal>(position.line) - static_cast<qreal>(FirstVisibleLine());
  return QRectF(Margin() - horizontalScrollBar()->value() + left,
                Margin() + row * metrics_.LineHeight(), right - left, metrics_.LineHeight())
      .toAlignedRect();
}

QRect LineView::TextOnScreen() const {
  QRect text;
  const std::size_t first = FirstVisibleLine();
  const std::size_t end = std::min(LineCount(), first + static_cast<std::size_t>(RowsOnScreen()));
  for (std::size_t line = first; line < end; ++line) {
    const QRect start = CharacterRect({line, 0});
    const QRect last = CharacterRect({line, Line(line).size()});
    // Runs from the line's first column to its end, and is widened by a pixel so that an empty
    // line counts too. Parts scrolled out sideways are cut off by the intersection below.
    text |= QRect(start.topLeft(), last.bottomLeft()).normalized().adjusted(0, 0, 1, 0);
  }
  return text & viewport()->rect();
}

// The two positions may come in either order. Breaks go between lines only, so a range ending at
// column 0 of a line ends with a line break, and one within a line has none.
QString LineView::TextBetween(TextPosition from, TextPosition to) const {
  const auto [start, end] = std::minmax(from, to);
  QString text;
  for (std::size_t line = start.line; line <= end.line && line < LineCount(); ++line) {
    const std::string_view bytes = Line(line);
    const std::size_t from = line == start.line ? std::min(start.column, bytes.size()) : 0;
    const std::size_t to = line == end.line ? std::min(end.column, bytes.size()) : bytes.size();
    if (line != start.line) text += u'\n';
    text += FromAnsi(bytes.substr(from, to - from));
  }
  return text;
}

void LineView::Copy() const {
  if (!HasSelection()) return;
  QGuiApplication::clipboard()->setText(SelectedText());
  // Called only after a copy has been made, not when there was nothing selected.
  if (onCopy_) onCopy_();
}

std::size_t LineView::FirstVisibleLine() const {
  // The scroll bar's value is itself a line index, as UpdateScrollBars gives it a range in lines
  // starting at 0.
  return static_cast<std::size_t>(verticalScrollBar()->value());
}

QMenu* LineView::CreateStandardContextMenu() {
  // The view is the menu's parent, so a menu nobody deletes lives as long as the view. Whether its
  // entries are enabled is settled here, from the selection and text at this moment.
  auto* menu = new QMenu(this);
  QAction* copy = menu->addAction(tr("&Copy"), this, [this] { Copy(); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(HasSelection());
  menu->addSeparator();
  QAction* selectAll = menu->addAction(tr("Select All"), this, [this] { SelectAll(); });
  selectAll->setShortcut(QKeySequence::SelectAll);
  selectAll->setEnabled(LineCount() > 0);
  return menu;
}

// Counts whole rows only: a height of 200 with margins of 4 and lines of 16 gives 192 / 16 = 12.
// It is at least 1, so that a page move still moves in a very low view.
int LineView::RowsOnScreen() const {
  return std::max(1,
                  static_cast<int>((viewport()->height() - 2 * Margin()) / metrics_.LineHeight()));
}

// Goes through every byte of the text to find the widest line, so it is run for a new text or font
// and not for a resize, which needs only UpdateScrollBars.
void LineView::MeasureLines() {
  textWidth_ = 0;
  for (std::size_t line = 0; line < LineCount(); ++line) {
    textWidth_ = std::max(textWidth_, metrics_.Width(Line(line)));
  }
  UpdateScrollBars();
}

void LineView::UpdateScrollBars() {
  const int rows = RowsOnScreen();
  const auto count = static_cast<int>(std::min<std::size_t>(LineCount(), INT_MAX));
  // The last value puts the last line on the bottom row: 100 lines with 30 rows on screen scroll
  // to 70 at most.
  verticalScrollBar()->setRange(0, std::max(0, count - rows));
  verticalScrollBar()->setPageStep(rows);
  // The extra pixel is the one ScrollIntoView also keeps free, so the range reaches just far
  // enough to show a caret at the end of the widest line.
  const int width =
      static_cast<int>(std::min<qreal>(std::ceil(textWidth_ + 2 * Margin() + 1), INT_MAX));
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

TextPosition LineView::PositionAt(QPoint point) const {
  if (LineCount() == 0) return {};
  // Rounded down, so a point above the first row gives -1 and not 0. Dragging above the top edge
  // thus reaches the line before, and MoveCaret scrolls to it. The clamp below keeps the result
  // within the text.
  const qreal row = std::floor((point.y() - Margin()) / metrics_.LineHeight());
  const auto line = static_cast<std::size_t>(std::clamp<qreal>(
      static_cast<qreal>(FirstVisibleLine()) + row, 0, static_cast<qreal>(LineCount() - 1)));
  const qreal x = point.x() - Margin() + horizontalScrollBar()->value();
  return {line, metrics_.ColumnAt(Line(line), x)};
}

TextPosition LineView::Moved(TextPosition from, Move move) const {
  const std::size_t last = LineCount() == 0 ? 0 : LineCount() - 1;
  // Keeps the caret's distance from the left edge and not its column, as characters and tabs
  // differ in width from line to line.
  const auto toLine = [&](std::size_t line) {
    const qreal x = metrics_.X(Line(from.line), from.column);
    return TextPosition{line, metrics_.ColumnAt(Line(line), x)};
  };
  const auto page = static_cast<std::size_t>(RowsOnScreen());
  switch (move) {
    case Move::kLeft:
      if (from.column > 0) return {from.line, from.column - 1};
      return from.line > 0 ? TextPosition{from.line - 1, Line(from.line - 1).size()} : from;
    case Move::kRight:
      if (from.column < Line(from.line).size()) return {from.line, from.column + 1};
      return from.line < last ? TextPosition{from.line + 1, 0} : from;
    case Move::kWordLeft:
      return WordLeftOf(from);
    case Move::kWordRight:
      return WordRightOf(from);
    case Move::kUp:
      // With no line above, the caret goes to the start of the text; with none below, kDown takes
      // it to the end.
      return from.line > 0 ? toLine(from.line - 1) : TextPosition{0, 0};
    case Move::kDown:
      return from.line < last ? toLine(from.line + 1) : TextPosition{last, Line(last).size()};
    case Move::kPageUp:
      return toLine(from.line > page ? from.line - page : 0);
    case Move::kPageDown:
      return toLine(std::min(from.line + page, last));
    case Move::kLineStart:
      return {from.line, 0};
    case Move::kLineEnd:
      return {from.line, Line(from.line).size()};
    case Move::kTop:
      return {};
    case Move::kEnd:
      return {last, Line(last).size()};
  }
  return from;
}

// Words, for the caret, are what spaces separate: a value with its quotes and sign, or a
// title's word. A line's end counts as a word's start, as in other editors.
TextPosition LineView::WordLeftOf(TextPosition from) const {
  if (from.column == 0) {
    return from.line > 0 ? TextPosition{from.line - 1, Line(from.line - 1).size()} : from;
  }
  const std::string_view line = Line(from.line);
  // Goes back over spaces, then over the word before them. In "a  bc" the caret goes from column 5
  // to 3, and from there to 0.
  std::size_t column = from.column;
  while (column > 0 && line[column - 1] == ' ') --column;
  while (column > 0 && line[column - 1] != ' ') --column;
  return {from.line, column};
}

TextPosition LineView::WordRightOf(TextPosition from) const {
  const std::string_view line = Line(from.line);
  if (from.column >= line.size()) {
    return from.line + 1 < LineCount() ? TextPosition{from.line + 1, 0} : from;
  }
  // The mirror of WordLeftOf, but it stops after the spaces, at the next word's start: in "a  bc"
  // from column 0 to 3, then to the line's end at 5.
  std::size_t column = from.column;
  while (column < line.size() && line[column] != ' ') ++column;
  while (column < line.size() && line[column] == ' ') ++column;
  return {from.line, column};
}

void LineView::MoveCaret(TextPosition to, bool keepAnchor) {
  // Without `keepAnchor` both ends land on `to`, which drops the selection.
  Select(keepAnchor ? anchor_ : to, to);
}

void LineView::ScrollIntoView(TextPosition position) {
  const auto line = static_cast<int>(position.line);
  const int rows = RowsOnScreen();
  QScrollBar* vertical = verticalScrollBar();
  if (line < vertical->value()) vertical->setValue(line);
  if (line >= vertical->value() + rows) vertical->setValue(line - rows + 1);

  const qreal x = metrics_.X(Line(position.line), position.column);
  // The width for text between the margins, less a pixel for the caret itself.
  const qreal room = viewport()->width() - 2 * Margin() - 1;
  QScrollBar* horizontal = horizontalScrollBar();
  if (x < horizontal->value()) horizontal->setValue(static_cast<int>(std::floor(x)));
  if (x > horizontal->value() + room) horizontal->setValue(static_cast<int>(std::ceil(x - room)));
}

void LineView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    OpenMenuAtCaret();  // as the Menu key does
    return;
  }
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  struct KeyMove {
    QKeySequence::StandardKey move, select;
    Move where;
  };
  // Pairs each plain key with its selecting form, so both share one move. The standard keys follow
  // the platform's own bindings.
  static constexpr KeyMove kKeyMoves[] = {
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::kLeft},
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::kRight},
      {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::kWordLeft},
      {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::kWordRight},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::kUp},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::kDown},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::kPageUp},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::kPageDown},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::kLineStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::kLineEnd},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::kTop},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::kEnd},
  };
  for (const KeyMove& keyMove : kKeyMoves) {
    const bool select = event->matches(keyMove.select);
    if (select || event->matches(keyMove.move)) {
      // Moves start from the caret, even where text is selected; the selecting form leaves the
      // anchor in place.
      return MoveCaret(Moved(caret_, keyMove.where), select);
    }
  }
  // Other keys go on to the base class, so that it can act on them or pass them to the parent.
  QAbstractScrollArea::keyPressEvent(event);
}

void LineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  // A third click soon after a double click selects the line.
  if (sinceDoubleClick_.isValid() &&
      sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval()) {
    // Used up by the third click, so a fourth one places the caret as usual.
    sinceDoubleClick_.invalidate();
    const std::size_t line = PositionAt(event->position().toPoint()).line;
    Select({line, 0}, {line, Line(line).size()});
    return;
  }
  // From here until the button is released, mouse moves extend the selection from the anchor set
  // by this press, or from the earlier anchor if Shift is held.
  selecting_ = true;
  MoveCaret(PositionAt(event->position().toPoint()),
            event->modifiers().testFlag(Qt::ShiftModifier));
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_) return QAbstractScrollArea::mouseMoveEvent(event);
  MoveCaret(PositionAt(event->position().toPoint()), true);
}

void LineView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  selecting_ = false;
  // As on X11 desktops: what the mouse selects can be pasted with the middle button.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}

void LineView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const TextPosition at = PositionAt(event->position().toPoint());
  const auto [start, end] = WordAt(Line(at.line), at.column);
  Select({at.line, start}, {at.line, end});
  selecting_ = false;
  // mousePressEvent measures from here whether the next press comes soon enough to be a third
  // click.
  sinceDoubleClick_.start();
}

// An index in quotes, such as "-1", "+3" or "-2.5", is taken whole, its sign with it; elsewhere
// a word, or the character itself where there is none.
std::pair<std::size_t, std::size_t> LineView::WordAt(std::string_view line,
                                                     std::size_t column) const {
  // The nearest quote before the column and the nearest at or after it. In x="+3" a click at
  // column 4 finds quotes at 2 and 5 and so takes columns 3 to 5. Column 0 is handled apart, since
  // column - 1 would wrap and search the whole line.
  const std::size_t open = column == 0 ? std::string_view::npos : line.rfind('"', column - 1);
  const std::size_t close = line.find('"', column);
  if (open != std::string_view::npos && close != std::string_view::npos &&
      zqv::IsIndexNumber(line.substr(open + 1, close - open - 1))) {
    return {open + 1, close};
  }
  std::size_t start = column;
  std::size_t end = column;
  while (start > 0 && metrics_.IsWordByte(line[start - 1])) --start;
  while (end < line.size() && metrics_.IsWordByte(line[end])) ++end;
  // With no word on either side, the character after the column is taken; at the line's end the
  // range stays empty.
  if (start == end && end < line.size()) ++end;
  return {start, end};
}

void LineView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartCaretBlink();
}

void LineView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  caretBlink_.stop();
  // PaintLine draws the caret only with the focus, so this repaint removes it.
  viewport()->update();
}

// The caret shows at once where it has moved to, then blinks as the platform has it; a flash
// time of 0 means it does not blink.
void LineView::RestartCaretBlink() {
  caretShown_ = true;
  const int flashTime = QApplication::cursorFlashTime();
  if (hasFocus() && flashTime > 0) {
    // The flash time covers a whole cycle, shown and hidden, so the caret changes every half: 500
    // ms for a time of 1000.
    caretBlink_.start(flashTime / 2, this);
  } else {
    caretBlink_.stop();
  }
  viewport()->update();
}

void LineView::timerEvent(QTimerEvent* event) {
  // Timers other than the caret's belong to the base class.
  if (event->timerId() != caretBlink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  viewport()->update();
}

void LineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new height changes how many rows fit and a new width how far the text scrolls sideways,
  // while the measured text width still holds.
  UpdateScrollBars();
}

void LineView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The metrics must be replaced before the lines are measured, or the scroll ranges would keep
  // the old font's widths.
  metrics_ = LineMetrics(font());
  MeasureLines();
}

// A menu opened from the keyboard (the Menu key, Shift+F10) opens at the caret, wherever the
// mouse pointer is. The window system sends it to the view or to its viewport.
bool LineView::event(QEvent* event) {
  return IsKeyboardMenu(event) ? OpenMenuAtCaret() : QAbstractScrollArea::event(event);
}

bool LineView::viewportEvent(QEvent* event) {
  return IsKeyboardMenu(event) ? OpenMenuAtCaret() : QAbstractScrollArea::viewportEvent(event);
}

bool LineView::OpenMenuAtCaret() {
  // Comes first, because CharacterRect works from the scroll bars' values and the caret may be off
  // screen.
  ScrollIntoView(caret_);
  const QPoint at = CharacterRect(caret_).bottomLeft();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
  // Calls the base class directly: through this class's own viewportEvent the new event, a
  // keyboard one too, would lead back here without end.
  return QAbstractScrollArea::viewportEvent(&menu);
}

void LineView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  if (LineCount() == 0 && !placeholder_.isEmpty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = static_cast<int>(Margin());
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, placeholder_);
    return;
  }
  // The font the advances were measured with; any other would draw the text out of step with the
  // caret and the selection.
  painter.setFont(metrics_.Font());
  const int rows = RowsOnScreen() + 1;  // and the one partly shown
  for (int row = 0; row < rows; ++row) {
    const std::size_t line = FirstVisibleLine() + static_cast<std::size_t>(row);
    if (line >= LineCount()) break;
    PaintLine(painter, line, Margin() + row * metrics_.LineHeight());
  }
}

// Draws the part of one line that is on screen: its selection, its text in runs between tabs,
// control characters and the selection's ends, and the caret.
void LineView::PaintLine(QPainter& painter, std::size_t index, qreal top) const {
  const std::string_view line = Line(index);
  // Where the line's start falls in the viewport. With a margin of 4, scrolled by 100, it is -96,
  // so a viewport 300 wide shows the line from x = 96 to 396.
  const qreal origin = Margin() - horizontalScrollBar()->value();
  const qreal right = viewport()->width() - origin;  // the view's right edge, from the line's start

  const auto [start, end] = std::minmax(anchor_, caret_);
  const bool selected = start.line <= index && index <= end.line && start != end;
  const std::size_t from = selected && index == start.line ? start.column : 0;
  const std::size_t to = selected && index == end.line ? end.column : line.size();
  const auto isSelected = [&](std::size_t column) {
    return selected && column >= from && column < to;
  };
  if (selected) {
    const qreal left = metrics_.X(line, from);
    // Lines before the selection's last one get the width of their break too, so an empty line
    // within a selection is still seen as selected.
    const qreal width =
        metrics_.X(line, to) - left + (index < end.line ? metrics_.BreakWidth() : 0);
    painter.fillRect(QRectF(origin + left, top, width, metrics_.LineHeight()),
                     palette().brush(QPalette::Highlight));
  }

  const qreal baseline = top + metrics_.Ascent();
  // Skips what lies wholly left of the view; a character cut by the edge is still drawn.
  auto [column, x] = metrics_.FirstEndingAfter(line, -origin);
  while (column < line.size() && x < right) {
    const bool inSelection = isSelected(column);
    const std::size_t runStart = column;
    const qreal runLeft = x;
    // A run ends where the selection begins or ends, so it can be drawn in one colour, and at the
    // right edge, so that a very long line costs no more than what is seen.
    while (column < line.size() && x < right && metrics_.IsDrawn(line[column]) &&
           isSelected(column) == inSelection) {
      x = metrics_.After(line[column++], x);
    }
    if (column > runStart) {
      painter.setPen(palette().color(inSelection ? QPalette::HighlightedText : QPalette::Text));
      painter.drawText(QPointF(origin + runLeft, baseline),
                       FromAnsi(line.substr(runStart, column - runStart)));
    } else {
      // An empty run means the byte is not drawn. Stepping over it here is what keeps the outer
      // loop moving.
      x = metrics_.After(line[column++], x);  // a tab or a control character
    }
  }

  if (hasFocus() && caretShown_ && caret_.line == index) {
    // Drawn last, over text and selection, and on a whole pixel so that its edges stay sharp.
    const qreal caretX = std::round(origin + metrics_.X(line, caret_.column));
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    painter.fillRect(QRectF(caretX, top, caretWidth, metrics_.LineHeight()),
                     palette().color(QPalette::Text));
  }
}

}  // namespace Vcl
