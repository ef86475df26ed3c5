/*
 * Presents one text table of a chart to assistive technology, either as a grid of cells or as a
 * list with one item a row. Positions come in two kinds: grid positions count the header row and
 * column, while Qt's table interface counts values only, and HeaderCount is the offset between
 * them. A cell holds just its position and asks its table for text, notes and areas each time.
 * Cells are made on demand by GridCell, kept in one vector and deleted with the table's interface,
 * so a cell must not outlive it.
 */
#include "ui/features/chart_table_accessible.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include "textview/chart_view.h"
#include "textview/leaf_accessible.h"

namespace {

// A cell of a grid, a header or a value; or a row of a list, its item.
class ChartCell : public LeafAccessible, public QAccessibleTableCellInterface {
 public:
  ChartCell(ChartTableAccessible* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  // The inverse of the table's child(): in a grid 11 columns wide, row 2 and column 3 give 2 * 11
  // + 3 = 25; a list item's index is its row.
  [[nodiscard]] int Index() const {
    return table_->IsGrid() ? row_ * table_->GridColumns() + column_ : row_;
  }

  bool isValid() const override { return table_->Valid(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table_; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return Name();
    if (kind == QAccessible::Description && table_->IsGrid()) {
      return table_->CellNote(row_, column_).replace('\n', "; ");
    }
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    if (table_->IsGrid()) return table_->CellRect(row_, column_);
    // Starts as a null rectangle, which uniting ignores, so the result is the bounds of the row's
    // cells.
    QRect row;
    for (int column = 0; column < table_->GridColumns(); ++column) {
      row |= table_->CellRect(row_, column);
    }
    return row;
  }
  QAccessible::Role role() const override {
    if (!table_->IsGrid()) return QAccessible::ListItem;
    // The row is tested first, so the corner cell, in both the header row and the header column,
    // counts as a column header.
    if (row_ < table_->HeaderCount()) return QAccessible::ColumnHeader;
    if (column_ < table_->HeaderCount()) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (role() == QAccessible::Cell) {
      state.focusable = true;
      state.focused = isValid() && table_->HasCellCursor(row_, column_);
    }
    return state;
  }
  // Headers and list items get null here, so only value cells offer the row and column methods
  // below.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface && role() == QAccessible::Cell
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (table_->HeaderCount() == 0) return {};
    return {table_->GridCell(0, column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    if (table_->HeaderCount() == 0) return {};
    return {table_->GridCell(row_, 0)};
  }
  // Counted from the first value: grid column 1, behind one header column, is column 0.
  int columnIndex() const override { return column_ - table_->HeaderCount(); }
  int rowIndex() const override { return row_ - table_->HeaderCount(); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return table_; }

 private:
  // A cell's text; a list item's, the texts of its row.
  [[nodiscard]] QString Name() const {
    if (table_->IsGrid()) return table_->CellText(row_, column_);
    QStringList texts;
    for (int column = 0; column < table_->GridColumns(); ++column) {
      if (const QString text = table_->CellText(row_, column); !text.isEmpty()) texts << text;
    }
    return texts.join(' ');
  }

  ChartTableAccessible* table_;
  int row_;  // in the grid, headers included
  int column_;
};

}  // namespace

ChartTableAccessible::ChartTableAccessible(QAccessibleInterface* chart, ChartView* view,
                                           QTextTable* table)
    : chart_(chart), view_(view), table_(table), headers_(HasHeaders(*table)) {}

ChartTableAccessible::~ChartTableAccessible() {
  for (QAccessibleInterface* cell : cells_) {
    if (cell != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
  }
}

int ChartTableAccessible::HeaderCount() const { return Valid() && headers_ ? 1 : 0; }

// A single cell without headers still counts as a grid, so it is read as a table of one value; any
// other table without headers is a list.
bool ChartTableAccessible::IsGrid() const {
  return Valid() && (headers_ || (table_->rows() == 1 && table_->columns() == 1));
}

QAccessibleInterface* ChartTableAccessible::GridCell(int row, int column) const {
  if (!Valid() || row < 0 || column < 0 || row >= table_->rows() || column >= table_->columns()) {
    return nullptr;
  }
  // Each column of a list's row leads to the same item, kept in the slot of column 0.
  if (!IsGrid()) column = 0;
  // Sized on first use; cells already made stay put as long as the table keeps its column count,
  // on which the slot depends.
  cells_.resize(std::size_t(table_->rows() * table_->columns()), nullptr);
  QAccessibleInterface*& cell = cells_[std::size_t(row * table_->columns() + column)];
  if (cell == nullptr) {
    cell = new ChartCell(const_cast<ChartTableAccessible*>(this), row, column);
    // Registering gives the cell the id through which the destructor deletes it.
    QAccessible::registerAccessibleInterface(cell);
  }
  return cell;
}

QString ChartTableAccessible::CellText(int row, int column) const {
  return ChartCellText(table_->cellAt(row, column));
}

QString ChartTableAccessible::CellNote(int row, int column) const {
  return ChartCellNote(table_->cellAt(row, column));
}

QRect ChartTableAccessible::CellRect(int row, int column) const {
  const QRect area = view_->CellArea(table_->cellAt(row, column));
  return {view_->viewport()->mapToGlobal(area.topLeft()), area.size()};
}

bool ChartTableAccessible::HasCellCursor(int row, int column) const {
  const std::optional<ChartView::CellCursor> cell = view_->CurrentCell();
  return view_->hasFocus() && cell && cell->table == table_ && cell->row == row &&
         cell->column == column;
}

QAccessibleInterface* ChartTableAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return IsGrid() ? GridCell(index / GridColumns(), index % GridColumns()) : GridCell(index, 0);
}

int ChartTableAccessible::childCount() const {
  if (!Valid()) return 0;
  return IsGrid() ? table_->rows() * table_->columns() : table_->rows();
}

int ChartTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* cell = dynamic_cast<const ChartCell*>(child);
  // The cast alone would accept another table's cell, hence the check of its parent.
  return cell != nullptr && cell->parent() == this ? cell->Index() : -1;
}

QAccessibleInterface* ChartTableAccessible::childAt(int x, int y) const {
  for (int index = 0; index < childCount(); ++index) {
    if (child(index)->rect().contains(x, y)) return child(index);
  }
  return nullptr;
}

QString ChartTableAccessible::text(QAccessible::Text kind) const {
  if (!Valid()) return {};
  if (kind == QAccessible::Name) return Title();
  if (kind == QAccessible::Description) return Note();
  return {};
}

QRect ChartTableAccessible::rect() const {
  if (!Valid()) return {};
  // The first and last cells are opposite corners, so their union covers the whole table.
  return CellRect(0, 0).united(CellRect(table_->rows() - 1, table_->columns() - 1));
}

QAccessible::State ChartTableAccessible::state() const {
  QAccessible::State state;
  state.readOnly = true;
  return state;
}

void* ChartTableAccessible::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::TableInterface && IsGrid()
             ? static_cast<QAccessibleTableInterface*>(this)
             : nullptr;
}

QAccessibleInterface* ChartTableAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0) return nullptr;
  // From value to grid position: with headers, value (0, 0) is grid cell (1, 1). Negative input is
  // refused first, since -1 would otherwise become 0 and return a header.
  return GridCell(row + HeaderCount(), column + HeaderCount());
}

QString ChartTableAccessible::columnDescription(int column) const {
  return HeaderCount() > 0 ? CellText(0, column + 1) : QString();
}

QString ChartTableAccessible::rowDescription(int row) const {
  return HeaderCount() > 0 ? CellText(row + 1, 0) : QString();
}

int ChartTableAccessible::columnCount() const {
  return Valid() ? table_->columns() - HeaderCount() : 0;
}

int ChartTableAccessible::rowCount() const { return Valid() ? table_->rows() - HeaderCount() : 0; }

QString ChartTableAccessible::Title() const {
  // Walks back from the block before the table's first cell to the nearest heading, passing the
  // note's lines on the way; without a heading the title is empty.
  for (QTextBlock block = view_->document()->findBlock(table_->firstPosition()).previous();
       block.isValid(); block = block.previous()) {
    if (block.blockFormat().headingLevel() > 0) return block.text().simplified();
  }
  return {};
}

QString ChartTableAccessible::Note() const {
  QStringList lines;
  // Walks back to the same heading that Title finds. Lines are met last first, so each is put in
  // front to restore reading order; blank ones are dropped.
  for (QTextBlock block = view_->document()->findBlock(table_->firstPosition()).previous();
       block.isValid() && block.blockFormat().headingLevel() == 0; block = block.previous()) {
    if (const QString line = block.text().simplified(); !line.isEmpty()) lines.prepend(line);
  }
  return lines.join(' ');
}
