#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QTextTable>
#include <vector>

class ChartView;

// One of a chart's tables as a screen reader meets it. A grid (its corner cell empty) is a
// table named by the title above it, described by the note between them, whose first row
// holds the column headers and first column the row headers; its values are table cells with
// those headers, described by their notes. Another table (the legend) is a list, an item a
// row. The chart owns its tables' interfaces; they make their cells' on first use.
class ChartTableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
 public:
  ChartTableAccessible(QAccessibleInterface* chart, ChartView* view, QTextTable* table);
  ~ChartTableAccessible() override;

  [[nodiscard]] bool IsGrid() const;
  // The rows and columns of headers before the table's values.
  [[nodiscard]] int HeaderCount() const;
  [[nodiscard]] int GridColumns() const { return table_->columns(); }
  // The cell at a row and column of the grid, headers included; of a list, its row.
  [[nodiscard]] QAccessibleInterface* GridCell(int row, int column) const;
  [[nodiscard]] QString CellText(int row, int column) const;
  [[nodiscard]] QString CellNote(int row, int column) const;
  [[nodiscard]] QRect CellRect(int row, int column) const;
  // Whether the view's cell cursor stands on that cell while the view has the focus.
  [[nodiscard]] bool HasCellCursor(int row, int column) const;
  [[nodiscard]] bool Shows(const QTextTable* table) const { return table_ == table; }
  [[nodiscard]] bool Valid() const { return !view_.isNull() && !table_.isNull(); }

  bool isValid() const override { return Valid(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return chart_; }
  // A grid's children are its cells, headers included, row by row; a list's its rows.
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override {
    return IsGrid() ? QAccessible::Table : QAccessible::List;
  }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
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
  // The heading just above the table: its title; and the lines between them: its note.
  [[nodiscard]] QString Title() const;
  [[nodiscard]] QString Note() const;

  QAccessibleInterface* chart_;
  QPointer<ChartView> view_;
  QPointer<QTextTable> table_;
  // Whether the table has headers, told once: the chart makes its tables' interfaces anew
  // whenever it changes.
  const bool headers_;
  mutable std::vector<QAccessibleInterface*> cells_;
};
