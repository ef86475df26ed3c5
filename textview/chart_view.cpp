/*
 * Shows a chart as a sheet of tables and lets the user walk its values with a cell cursor. A key
 * press has Stepped work out the target cell; MoveCellCursor then stores it, selects from the
 * anchor, scrolls and calls the moved callback, while a click sets the cursor directly. The cursor
 * points into the document's tables, which may go away, so it is read through CurrentCell.
 * Walking, painting and copying all rest on the free functions that find tables and read the text
 * and notes of cells.
 */
#include "textview/chart_view.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/text/text_ops.h"
#include "textview/context_menu.h"

// Qt puts a paragraph separator between a cell's paragraphs; it becomes a space, and simplified()
// trims the ends and folds each run of white space, tabs included, into one space.
QString ChartCellText(const QTextTableCell& cell) {
  QTextCursor cursor = cell.firstCursorPosition();
  cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
  return cursor.selectedText().replace(QChar::ParagraphSeparator, ' ').simplified();
}

// The cell's own tooltip wins; failing that, the first piece of its text that has one. An empty
// result means the cell has no note.
QString ChartCellNote(const QTextTableCell& cell) {
  if (const QString note = cell.format().toolTip(); !note.isEmpty()) return note;
  for (auto it = cell.begin(); !it.atEnd(); ++it) {
    const QTextBlock block = it.currentBlock();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QString note = fragment.fragment().charFormat().toolTip();
      if (!note.isEmpty()) return note;
    }
  }
  return {};
}

namespace {

// Collects innermost tables only, in document order. If the recursion into a table added anything,
// that table merely holds others and is left out: an outer table around two inner ones yields the
// two. Frames that aren't tables are just passed through.
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
  for (QTextFrame* child : frame->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(child);
    const std::size_t before = tables.size();
    CollectTables(child, tables);
    if (table != nullptr && tables.size() == before) tables.push_back(table);
  }
}

}  // namespace

std::vector<QTextTable*> ChartTables(QTextDocument* document) {
  std::vector<QTextTable*> tables;
  CollectTables(document->rootFrame(), tables);
  return tables;
}

// Headers are recognised by an empty corner cell with text both to its right and below it. The
// size checks come first, so that those two neighbours exist.
bool HasHeaders(const QTextTable& table) {
  return table.rows() > 1 && table.columns() > 1 && ChartCellText(table.cellAt(0, 0)).isEmpty() &&
         !ChartCellText(table.cellAt(0, 1)).isEmpty() &&
         !ChartCellText(table.cellAt(1, 0)).isEmpty();
}

namespace {

// The first row and column of a table's values: after its headers.
int FirstValue(const QTextTable& table) { return HasHeaders(table) ? 1 : 0; }

// The spaces-separated run of text around `cursor` in its paragraph, selected.
QTextCursor RunAround(QTextCursor cursor) {
  // The run grows both ways until white space or the paragraph's end: from position 3 in "12 34"
  // it covers 3 to 5, "34". Between two spaces it stays empty.
  const QString text = cursor.block().text();
  qsizetype start = cursor.positionInBlock();
  qsizetype end = start;
  while (start > 0 && !text[start - 1].isSpace()) --start;
  while (end < text.size() && !text[end].isSpace()) ++end;
  // The offsets count from the paragraph's start, while setPosition counts from the document's.
  const int blockStart = cursor.block().position();
  cursor.setPosition(blockStart + int(start));
  cursor.setPosition(blockStart + int(end), QTextCursor::KeepAnchor);
  return cursor;
}

}  // namespace

ChartView::ChartView(QWidget* parent, std::function<void()> copyAsTable)
    : QTextBrowser(parent), copyAsTable_(new QAction("Copy as table", this)) {
  copyAsTable_->setShortcut(QKeySequence("Ctrl+Shift+C"));
  // The shortcut works only while the focus is in this view or a child of it.
  copyAsTable_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copyAsTable_);
  connect(copyAsTable_, &QAction::triggered, this, std::move(copyAsTable));
  // A sheet as the chart is printed, black on white whatever the theme: the chart gives its
  // text's colour, and its page's must go with it (in a dark theme, near black on dark grey).
  QPalette sheet = palette();
  sheet.setColor(QPalette::Base, Qt::white);
  sheet.setColor(QPalette::Text, Qt::black);
  setPalette(sheet);
}

// The table pointer turns null once its table is deleted; a cursor left over from such a table
// counts as none.
std::optional<ChartView::CellCursor> ChartView::CurrentCell() const {
  if (!cell_ || cell_->table.isNull()) return std::nullopt;
  return cell_;
}

// The cell's rectangle in viewport coordinates, padding included. The layout gives only the text
// blocks, in document coordinates, so the first and last are united, widened by the padding and
// shifted by the scroll bars: text starting at 250 with a padding of 4 and the bar at 200 gives a
// top of 46.
QRect ChartView::CellArea(const QTextTableCell& cell) const {
  const QAbstractTextDocumentLayout* layout = document()->documentLayout();
  QRectF area = layout->blockBoundingRect(document()->findBlock(cell.firstPosition()))
                    .united(layout->blockBoundingRect(document()->findBlock(cell.lastPosition())));
  const QTextTableCellFormat format = cell.format().toTableCellFormat();
  area.adjust(-format.leftPadding(), -format.topPadding(), format.rightPadding(),
              format.bottomPadding());
  return area.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value())
      .toAlignedRect();
}

// Only tables with headers, and those of a single cell, take the cell cursor; others are still
// drawn and can be selected with the mouse.
std::vector<QTextTable*> ChartView::WalkedTables() const {
  std::vector<QTextTable*> tables = ChartTables(document());
  std::erase_if(tables, [](const QTextTable* table) {
    return !HasHeaders(*table) && (table->rows() != 1 || table->columns() != 1);
  });
  return tables;
}

// Needs at least one walked table, since the first and last steps read both ends of the list. If
// the cursor's table is no longer walked, the index equals the list's size, so no neighbour is
// found and the other steps stay in that table.
ChartView::CellCursor ChartView::Stepped(const CellCursor& from, Step step) const {
  const std::vector<QTextTable*> tables = WalkedTables();
  const auto at = std::find(tables.begin(), tables.end(), from.table.data());
  const std::size_t index = static_cast<std::size_t>(at - tables.begin());
  // The cell at `row` and `column` of another table, or as near to it as the table has one.
  const auto in = [](QTextTable* table, int row, int column) {
    // Headers are kept out by the lower bound: in a table of five rows with headers, row 0 becomes
    // 1 and row 5 becomes 4. The bounds can't cross, as a table with headers has at least two rows
    // and columns.
    const int first = FirstValue(*table);
    return CellCursor{table, std::clamp(row, first, table->rows() - 1),
                      std::clamp(column, first, table->columns() - 1)};
  };
  const int first = FirstValue(*from.table);
  const bool hasBefore = index > 0 && index < tables.size();
  const bool hasAfter = index + 1 < tables.size();
  switch (step) {
    case Step::kLeft:
      return in(from.table, from.row, from.column - 1);
    case Step::kRight:
      return in(from.table, from.row, from.column + 1);
    case Step::kRowStart:
      return in(from.table, from.row, first);
    case Step::kRowEnd:
      return in(from.table, from.row, from.table->columns() - 1);
    case Step::kUp:
      // From the top value row the cursor goes on to the last row of the table before; with no
      // such table, the clamp leaves it in place.
      if (from.row > first || !hasBefore) return in(from.table, from.row - 1, from.column);
      return in(tables[index - 1], tables[index - 1]->rows() - 1, from.column);
    case Step::kDown:
      if (from.row + 1 < from.table->rows() || !hasAfter) {
        return in(from.table, from.row + 1, from.column);
      }
      // Row 0 is clamped to the first value row, past any header.
      return in(tables[index + 1], 0, from.column);
    case Step::kFirst:
      return in(tables.front(), 0, 0);
    case Step::kLast:
      // The counts are one past the last row and column, and the clamp brings them back.
      return in(tables.back(), tables.back()->rows(), tables.back()->columns());
    case Step::kTableBefore:
      return hasBefore ? in(tables[index - 1], from.row, from.column) : from;
    case Step::kTableAfter:
      return hasAfter ? in(tables[index + 1], from.row, from.column) : from;
  }
  return from;
}

// Without `extend` the anchor moves along, so nothing is selected; with it the anchor stays and
// the selection runs from there. Both cells must lie in one table, which keyPressEvent sees to.
void ChartView::MoveCellCursor(const CellCursor& to, bool extend) {
  if (!extend || !anchor_ || anchor_->table.isNull()) anchor_ = to;
  cell_ = to;
  const QTextTableCell start = anchor_->table->cellAt(anchor_->row, anchor_->column);
  const QTextTableCell end = to.table->cellAt(to.row, to.column);
  // A text selection from one cell into another takes in whole cells in Qt, so the first position
  // of each is enough.
  if (start != end) {
    QTextCursor cursor(document());
    cursor.setPosition(start.firstPosition());
    cursor.setPosition(end.firstPosition(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
  } else if (textCursor().hasSelection()) {
    // The text cursor stays where it is, so that its moves say nothing over the cell cursor's.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
  }
  ShowCell(end);
  // The cursor's frame is drawn by paintEvent, so a move that neither scrolls nor changes the
  // selection still needs a repaint.
  viewport()->update();
  if (moved_) moved_();
}

// Scrolls no further than needed to bring the cell into view.
void ChartView::ShowCell(const QTextTableCell& cell) {
  const QRect area = CellArea(cell);
  const QRect shown = viewport()->rect();
  const auto scroll = [](QScrollBar* bar, int first, int last, int shownFirst, int shownLast) {
    if (first < shownFirst) {
      bar->setValue(bar->value() + first - shownFirst);
    } else if (last > shownLast) {
      // The smaller distance keeps the cell's start visible if it is larger than the view. With 0
      // to 99 shown, a cell at 90 to 119 scrolls by 20, but one at 10 to 200 by 10, not 101.
      bar->setValue(bar->value() + std::min(last - shownLast, first - shownFirst));
    }
  };
  scroll(verticalScrollBar(), area.top(), area.bottom(), shown.top(), shown.bottom());
  scroll(horizontalScrollBar(), area.left(), area.right(), shown.left(), shown.right());
}

// Returns false where there is no cell cursor or something is selected, so that the key press goes
// on to the ordinary copy.
bool ChartView::CopiedCursorCell() {
  const std::optional<CellCursor> cell = CurrentCell();
  if (!cell || textCursor().hasSelection()) return false;
  auto* data = new QMimeData;
  data->setText(ChartCellText(cell->table->cellAt(cell->row, cell->column)));
  // The clipboard takes ownership of the data.
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  struct KeyStep {
    int key;
    Qt::KeyboardModifiers modifiers;
    Step step;
  };
  static const KeyStep kKeySteps[] = {
      {Qt::Key_Left, Qt::NoModifier, Step::kLeft},
      {Qt::Key_Right, Qt::NoModifier, Step::kRight},
      {Qt::Key_Up, Qt::NoModifier, Step::kUp},
      {Qt::Key_Down, Qt::NoModifier, Step::kDown},
      {Qt::Key_Home, Qt::NoModifier, Step::kRowStart},
      {Qt::Key_End, Qt::NoModifier, Step::kRowEnd},
      {Qt::Key_Home, Qt::ControlModifier, Step::kFirst},
      {Qt::Key_End, Qt::ControlModifier, Step::kLast},
      {Qt::Key_PageUp, Qt::NoModifier, Step::kTableBefore},
      {Qt::Key_PageDown, Qt::NoModifier, Step::kTableAfter},
  };
  if (event->matches(QKeySequence::Copy) && CopiedCursorCell()) return;
  const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
  // Shift only decides whether to extend, and the keypad flag only tells where the key sits, so
  // neither may spoil the match. Control stays, to tell Ctrl+Home from Home.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  for (const KeyStep& keyStep : kKeySteps) {
    if (event->key() != keyStep.key || modifiers != keyStep.modifiers) continue;
    const std::vector<QTextTable*> tables = WalkedTables();
    // With nothing to walk, the key keeps its usual meaning in the text browser.
    if (tables.empty()) break;
    // The first key pressed puts the cursor on the chart's first value.
    const std::optional<CellCursor> from = CurrentCell();
    const CellCursor to =
        from ? Stepped(*from, keyStep.step) : Stepped({tables.front(), 0, 0}, Step::kFirst);
    // A selection stays within its table.
    if (extend && anchor_ && to.table != anchor_->table) return;
    return MoveCellCursor(to, extend);
  }
  QTextBrowser::keyPressEvent(event);
}

void ChartView::paintEvent(QPaintEvent* event) {
  // The base class paints the page first, or it would cover the marks and the cursor's frame.
  QTextBrowser::paintEvent(event);
  QPainter painter(viewport());
  PaintCornerMarks(painter);
  if (const std::optional<CellCursor> cell = CurrentCell(); cell && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // Drawn one pixel inwards, so that the pen, two pixels wide, stays within the cell.
    painter.drawRect(CellArea(cell->table->cellAt(cell->row, cell->column)).adjusted(1, 1, -1, -1));
  }
}

// A small black triangle in the top-right corner of each cell with a note, as the page marks
// it.
void ChartView::PaintCornerMarks(QPainter& painter) const {
  constexpr int kMark = 6;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // Every innermost table is looked at here, not just the walked ones, so notes are marked in
  // tables the cursor skips too.
  for (QTextTable* table : ChartTables(document())) {
    for (int row = 0; row < table->rows(); ++row) {
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (ChartCellNote(cell).isEmpty()) continue;
        const QRect area = CellArea(cell);
        if (!area.intersects(viewport()->rect())) continue;
        // QRect's right edge is its last pixel, hence the one added: a cell at 10 with width 50
        // has its right at 59, its corner at 60, and its mark starts at 54.
        const QPoint corner = area.topRight() + QPoint(1, 0);
        painter.drawPolygon(QPolygon{corner - QPoint(kMark, 0), corner, corner + QPoint(0, kMark)});
      }
    }
  }
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTextBrowser::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Starts the wait for a third click, which mousePressEvent looks for.
  sinceDoubleClick_.start();
  const QTextCursor run = RunAround(cursorForPosition(event->position().toPoint()));
  // The base class has just selected a word; where the whole run up to the spaces is an index
  // number, that is selected instead.
  if (zqv::IsIndexNumber(run.selectedText().toStdString())) setTextCursor(run);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
      sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval()) {
    // Cleared so that a fourth quick click counts as an ordinary press rather than selecting the
    // row again.
    sinceDoubleClick_.invalidate();
    SelectRowAt(event->position().toPoint());
    return;
  }
  QTextBrowser::mousePressEvent(event);
  // The cell cursor goes where the click went, in a table it walks.
  const QTextCursor clicked = textCursor();
  QTextTable* table = clicked.currentTable();
  const std::vector<QTextTable*> walked = WalkedTables();
  if (table == nullptr || std::find(walked.begin(), walked.end(), table) == walked.end()) return;
  const QTextTableCell cell = table->cellAt(clicked);
  const int first = FirstValue(*table);
  // A click on a header leaves the cell cursor where it was.
  if (cell.row() < first || cell.column() < first) return;
  // The anchor is set too, so that Shift with an arrow key extends from the clicked cell.
  anchor_ = cell_ = CellCursor{table, cell.row(), cell.column()};
  if (moved_) moved_();
}

// Selects the table row under the point, its header cell included, or the whole paragraph outside
// a table.
void ChartView::SelectRowAt(const QPoint& at) {
  QTextCursor cursor = cursorForPosition(at);
  if (QTextTable* table = cursor.currentTable()) {
    const int row = table->cellAt(cursor).row();
    cursor.setPosition(table->cellAt(row, 0).firstPosition());
    cursor.setPosition(table->cellAt(row, table->columns() - 1).lastPosition(),
                       QTextCursor::KeepAnchor);
  } else {
    cursor.select(QTextCursor::BlockUnderCursor);
  }
  setTextCursor(cursor);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  // The standard menu belongs to the caller, so it is deleted here; the added action stays the
  // view's own.
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  menu->addSeparator();
  menu->addAction(copyAsTable_);
  ExecContextMenu(*menu, event->globalPos());
}

// Cells selected in a table are copied as plain text, tabs between columns and a line feed after
// each row: 1 and 2 above 3 and 4 give "1\t2\n3\t4\n". Any other selection, even text within one
// cell, is left to the base class.
QMimeData* ChartView::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  QTextTable* table = cursor.currentTable();
  if (table == nullptr || !cursor.hasComplexSelection()) {
    return QTextBrowser::createMimeDataFromSelection();
  }
  int firstRow = 0;
  int rows = 0;
  int firstColumn = 0;
  int columns = 0;
  cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
  QStringList lines;
  for (int row = firstRow; row < firstRow + rows; ++row) {
    QStringList cells;
    for (int column = firstColumn; column < firstColumn + columns; ++column) {
      // The cell text holds no tabs or line breaks of its own, so the columns stay aligned.
      cells << ChartCellText(table->cellAt(row, column));
    }
    lines << cells.join('\t');
  }
  auto* data = new QMimeData;
  data->setText(lines.join('\n') + '\n');
  return data;
}
