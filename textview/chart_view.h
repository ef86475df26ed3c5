#pragma once

#include <QElapsedTimer>
#include <QTextBrowser>
#include <functional>

class QTextTableCell;

// The text of a chart table's cell, its paragraphs joined by spaces.
[[nodiscard]] QString ChartCellText(const QTextTableCell& cell);

// A read-only view of a colour chart that selects and copies as the text view does: a double
// click takes an index whole with its sign ("+3", "-1"), a triple click a table's row, and a
// copy of table cells gives them tab-separated, a row a line, as spreadsheets take them.
// Its context menu adds "Copy as table", which `copyAsTable` carries out (Ctrl+Shift+C too).
class ChartView : public QTextBrowser {
 public:
  ChartView(QWidget* parent, std::function<void()> copyAsTable);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // Selects the whole of the table row at `at`, or of its paragraph outside tables.
  void SelectRowAt(const QPoint& at);

  QAction* copyAsTable_;
  QElapsedTimer sinceDoubleClick_;
};
