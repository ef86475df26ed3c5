#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTextBrowser>
#include <QTextTable>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

// The text of a chart table's cell, its paragraphs joined by spaces.
[[nodiscard]] QString ChartCellText(const QTextTableCell& cell);
// The note a chart's cell carries (its title: the warnings about it, or both sides of a
// comparison); empty for none.
[[nodiscard]] QString ChartCellNote(const QTextTableCell& cell);
// The tables of a chart in reading order: the innermost ones (the page's own layout table
// holds the others).
[[nodiscard]] std::vector<QTextTable*> ChartTables(QTextDocument* document);
// Whether a chart table is a grid with headers: its corner cell empty, its first row the
// column headers and its first column the row headers. A grid's other cells are its values.
[[nodiscard]] bool HasHeaders(const QTextTable& table);

// A read-only view of a colour chart that selects and copies as the text view does: a double
// click takes an index whole with its sign ("+3", "-1"), a triple click a table's row, and a
// copy of table cells gives them tab-separated, a row a line, as spreadsheets take them.
// Its context menu adds "Copy as table", which `copyAsTable` carries out (Ctrl+Shift+C too).
//
// The keyboard walks the values with a cell cursor, as in a spreadsheet: the arrows move it
// (Up and Down on to the table above or below), Home and End to a row's ends, Ctrl+Home and
// Ctrl+End to the chart's first and last value, Page Up and Page Down to the table before or
// after; with Shift they select from where the selection began, within a table, as the text
// cursor's selection. The cell cursor alone is drawn, not selected, so that a screen reader
// hears only what is told of its moves (OnCellCursorMoved); Ctrl+C copies the cell it stands
// on, or the selection. A cell with a note is marked in its top-right corner, and the note
// shows as the mouse rests on it.
class ChartView : public QTextBrowser {
 public:
  ChartView(QWidget* parent, std::function<void()> copyAsTable);

  // Where the cell cursor stands: a table of ChartTables and a cell of its grid (headers
  // counted); none before it is first moved, or once the chart changes.
  struct CellCursor {
    QPointer<QTextTable> table;
    int row;
    int column;
  };
  [[nodiscard]] std::optional<CellCursor> CurrentCell() const;
  // The area a cell takes in the viewport, its padding included.
  [[nodiscard]] QRect CellArea(const QTextTableCell& cell) const;
  // Called once the cell cursor has moved, by the keyboard or a click.
  void OnCellCursorMoved(std::function<void()> moved) { moved_ = std::move(moved); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  enum class Step {
    kLeft,
    kRight,
    kUp,
    kDown,
    kRowStart,
    kRowEnd,
    kFirst,
    kLast,
    kTableBefore,
    kTableAfter
  };
  // Selects the whole of the table row at `at`, or of its paragraph outside tables.
  void SelectRowAt(const QPoint& at);
  // The tables the cell cursor walks: the grids and the single cells, not the legend.
  [[nodiscard]] std::vector<QTextTable*> WalkedTables() const;
  [[nodiscard]] CellCursor Stepped(const CellCursor& from, Step step) const;
  // Puts the cell cursor on `to`, selecting from the anchor where `extend` says so.
  void MoveCellCursor(const CellCursor& to, bool extend);
  void PaintCornerMarks(QPainter& painter) const;
  // Scrolls as little as shows the whole of `cell`.
  void ShowCell(const QTextTableCell& cell);
  // Copies the cell the cell cursor stands on, where no text is selected; whether it did.
  bool CopiedCursorCell();

  QAction* copyAsTable_;
  QElapsedTimer sinceDoubleClick_;
  std::optional<CellCursor> anchor_;  // where a selection by the keyboard began
  std::optional<CellCursor> cell_;
  std::function<void()> moved_;
};
