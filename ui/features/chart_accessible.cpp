#include "ui/features/chart_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

#include "textview/chart_view.h"

namespace {

constexpr auto kChartName = "zqv-chart";

// The tables a chart's reader meets, in reading order: the innermost ones (the page's own
// layout table holds the others).
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
  for (QTextFrame* child : frame->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(child);
    const std::size_t before = tables.size();
    CollectTables(child, tables);
    if (table != nullptr && tables.size() == before) tables.push_back(table);
  }
}

class ChartTable;

// One cell of a table's grid; in a table with headers (its corner cell empty), the first row
// holds the column headers and the first column the row headers, which are not table cells of
// their own: the table's rows and columns are those below and beside them.
class ChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ChartCell(ChartTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

  [[nodiscard]] int GridIndex() const;
  [[nodiscard]] bool IsHeader() const;

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface && !IsHeader()
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  ChartTable* table_;
  int row_;  // in the grid, headers included
  int column_;
};

// One of the chart's tables, named by the title above it.
class ChartTable : public QAccessibleInterface, public QAccessibleTableInterface {
 public:
  ChartTable(QAccessibleInterface* chart, QTextBrowser* browser, QTextTable* table)
      : chart_(chart), browser_(browser), table_(table) {}
  ~ChartTable() override {
    for (QAccessibleInterface* cell : cells_) {
      if (cell != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }
  }

  [[nodiscard]] bool HasHeaders() const {
    return table_->rows() > 1 && table_->columns() > 1 && CellText(0, 0).isEmpty();
  }
  // The rows and columns of headers before the table's own.
  [[nodiscard]] int HeaderCount() const { return HasHeaders() ? 1 : 0; }
  [[nodiscard]] int GridColumns() const { return table_->columns(); }
  // The cell at a row and column of the grid, headers included; made on first use.
  [[nodiscard]] QAccessibleInterface* GridCell(int row, int column) const {
    if (!Valid() || row < 0 || column < 0 || row >= table_->rows() || column >= table_->columns()) {
      return nullptr;
    }
    cells_.resize(std::size_t(table_->rows() * table_->columns()), nullptr);
    QAccessibleInterface*& cell = cells_[std::size_t(row * table_->columns() + column)];
    if (cell == nullptr) {
      cell = new ChartCell(const_cast<ChartTable*>(this), row, column);
      QAccessible::registerAccessibleInterface(cell);
    }
    return cell;
  }
  [[nodiscard]] QString CellText(int row, int column) const {
    return ChartCellText(table_->cellAt(row, column));
  }
  [[nodiscard]] QRect CellRect(int row, int column) const {
    const QTextTableCell cell = table_->cellAt(row, column);
    QTextCursor first(browser_->document());
    first.setPosition(cell.firstPosition());
    QTextCursor last(browser_->document());
    last.setPosition(cell.lastPosition());
    const QRect area = browser_->cursorRect(first).united(browser_->cursorRect(last));
    return {browser_->viewport()->mapToGlobal(area.topLeft()), area.size()};
  }
  [[nodiscard]] bool Valid() const { return !browser_.isNull() && !table_.isNull(); }

  bool isValid() const override { return Valid(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return chart_; }
  // Its children are the grid's cells, headers included, row by row.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return GridCell(index / GridColumns(), index % GridColumns());
  }
  int childCount() const override { return Valid() ? table_->rows() * table_->columns() : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const ChartCell*>(child);
    return cell != nullptr && cell->parent() == this ? cell->GridIndex() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int index = 0; index < childCount(); ++index) {
      if (child(index)->rect().contains(x, y)) return child(index);
    }
    return nullptr;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && Valid() ? Title() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!Valid()) return {};
    return CellRect(0, 0).united(CellRect(table_->rows() - 1, table_->columns() - 1));
  }
  QAccessible::Role role() const override { return QAccessible::Table; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                               : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0) return nullptr;
    return GridCell(row + HeaderCount(), column + HeaderCount());
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    return HasHeaders() ? CellText(0, column + 1) : QString();
  }
  QString rowDescription(int row) const override {
    return HasHeaders() ? CellText(row + 1, 0) : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Valid() ? table_->columns() - HeaderCount() : 0; }
  int rowCount() const override { return Valid() ? table_->rows() - HeaderCount() : 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // The line just above the table: its title.
  [[nodiscard]] QString Title() const {
    const QTextBlock above = browser_->document()->findBlock(table_->firstPosition() - 2);
    return above.text().simplified();
  }

  QAccessibleInterface* chart_;
  QPointer<QTextBrowser> browser_;
  QPointer<QTextTable> table_;
  mutable std::vector<QAccessibleInterface*> cells_;
};

int ChartCell::GridIndex() const { return row_ * table_->GridColumns() + column_; }
bool ChartCell::IsHeader() const { return table_->HasHeaders() && (row_ == 0 || column_ == 0); }
int ChartCell::rowIndex() const { return row_ - table_->HeaderCount(); }
int ChartCell::columnIndex() const { return column_ - table_->HeaderCount(); }
bool ChartCell::isValid() const { return table_->Valid(); }
QAccessibleInterface* ChartCell::parent() const { return table_; }
QString ChartCell::text(QAccessible::Text kind) const {
  return kind == QAccessible::Name && isValid() ? table_->CellText(row_, column_) : QString();
}
QRect ChartCell::rect() const { return isValid() ? table_->CellRect(row_, column_) : QRect(); }
QAccessible::Role ChartCell::role() const {
  if (table_->HasHeaders() && row_ == 0) return QAccessible::ColumnHeader;
  if (table_->HasHeaders() && column_ == 0) return QAccessible::RowHeader;
  return QAccessible::Cell;
}
QList<QAccessibleInterface*> ChartCell::columnHeaderCells() const {
  if (!table_->HasHeaders()) return {};
  return {table_->GridCell(0, column_)};
}
QList<QAccessibleInterface*> ChartCell::rowHeaderCells() const {
  if (!table_->HasHeaders()) return {};
  return {table_->GridCell(row_, 0)};
}
QAccessibleInterface* ChartCell::table() const { return table_; }

// The chart: its tables are its children, made anew whenever the chart shown changes.
class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(QTextBrowser* browser)
      : QAccessibleWidget(browser, QAccessible::Document), browser_(browser) {}
  ~ChartAccessible() override { Forget(); }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("Chart");
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return int(Tables().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*>& tables = Tables();
    return index >= 0 && std::size_t(index) < tables.size() ? tables[std::size_t(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*>& tables = Tables();
    for (std::size_t index = 0; index < tables.size(); ++index) {
      if (tables[index] == child) return int(index);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QAccessibleInterface* table : Tables()) {
      if (table->rect().contains(x, y)) return table;
    }
    return nullptr;
  }

 private:
  const std::vector<QAccessibleInterface*>& Tables() const {
    QTextDocument* document = browser_->document();
    if (document != shownDocument_ || document->revision() != shownRevision_) {
      Forget();
      std::vector<QTextTable*> found;
      CollectTables(document->rootFrame(), found);
      for (QTextTable* table : found) {
        auto* child = new ChartTable(const_cast<ChartAccessible*>(this), browser_, table);
        QAccessible::registerAccessibleInterface(child);
        tables_.push_back(child);
      }
      shownDocument_ = document;
      shownRevision_ = document->revision();
    }
    return tables_;
  }
  void Forget() const {
    for (QAccessibleInterface* table : tables_) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
    }
    tables_.clear();
  }

  QTextBrowser* browser_;
  mutable std::vector<QAccessibleInterface*> tables_;
  mutable const QTextDocument* shownDocument_ = nullptr;
  mutable int shownRevision_ = -1;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("QTextBrowser") || object->objectName() != kChartName) {
    return nullptr;
  }
  return new ChartAccessible(static_cast<QTextBrowser*>(object));
}

}  // namespace

void MakeChartReadableAsTables(QTextBrowser* chart) {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
  chart->setObjectName(kChartName);
}
