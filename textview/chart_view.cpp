#include "textview/chart_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <memory>
#include <utility>

#include "core/text/text_ops.h"

QString ChartCellText(const QTextTableCell& cell) {
  QTextCursor cursor = cell.firstCursorPosition();
  cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
  return cursor.selectedText().replace(QChar::ParagraphSeparator, ' ').simplified();
}

namespace {

// The spaces-separated run of text around `cursor` in its paragraph, selected.
QTextCursor RunAround(QTextCursor cursor) {
  const QString text = cursor.block().text();
  qsizetype start = cursor.positionInBlock();
  qsizetype end = start;
  while (start > 0 && !text[start - 1].isSpace()) --start;
  while (end < text.size() && !text[end].isSpace()) ++end;
  const int blockStart = cursor.block().position();
  cursor.setPosition(blockStart + int(start));
  cursor.setPosition(blockStart + int(end), QTextCursor::KeepAnchor);
  return cursor;
}

}  // namespace

ChartView::ChartView(QWidget* parent, std::function<void()> copyAsTable)
    : QTextBrowser(parent), copyAsTable_(new QAction("Copy as table", this)) {
  copyAsTable_->setShortcut(QKeySequence("Ctrl+Shift+C"));
  copyAsTable_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copyAsTable_);
  connect(copyAsTable_, &QAction::triggered, this, std::move(copyAsTable));
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTextBrowser::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  sinceDoubleClick_.start();
  const QTextCursor run = RunAround(cursorForPosition(event->position().toPoint()));
  if (zqv::IsIndexNumber(run.selectedText().toStdString())) setTextCursor(run);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
      sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval()) {
    sinceDoubleClick_.invalidate();
    SelectRowAt(event->position().toPoint());
    return;
  }
  QTextBrowser::mousePressEvent(event);
}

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
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  menu->addSeparator();
  menu->addAction(copyAsTable_);
  menu->exec(event->globalPos());
}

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
      cells << ChartCellText(table->cellAt(row, column));
    }
    lines << cells.join('\t');
  }
  auto* data = new QMimeData;
  data->setText(lines.join('\n') + '\n');
  return data;
}
