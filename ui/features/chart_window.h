#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QPushButton;
class QTextBrowser;

// A window that shows a result's colour chart, rendered from its HTML, and prints it. It is a
// window of its own that belongs to `owner`'s: it closes with it and never keeps the program
// running alone. It opens where it hides at most half of what `keepVisible` gives (screen
// rectangles), narrower where it must. Escape and Ctrl+W close it, Ctrl+P prints.
class ChartWindow : public QWidget {
 public:
  using KeptVisible = std::function<std::vector<QRect>()>;
  ChartWindow(QWidget* owner, KeptVisible keepVisible);

  // Shows a chart (anew, if one is shown) and brings the window to the front; `table` is what
  // its "Copy as table" copies (tab-separated), `printFile` the file "Print to file" offers.
  void Show(const QString& title, const std::string& html, const std::string& table,
            const QString& printFile);

  // Prints the chart on one page, as large as the page's printable width allows.
  void PrintChart(QPrinter& printer) const;

  [[nodiscard]] QTextBrowser* Chart() const { return chart_; }
  [[nodiscard]] QPushButton* PrintButton() const { return print_; }
  [[nodiscard]] const QString& PrintFile() const { return printFile_; }

 private:
  // Qt's print dialog, which also prints to a PDF file.
  void Print();
  // Fits the window into the screen's available area, beside its owner where there is room,
  // leaving readable what it must.
  void PlaceBesideOwner();

  QTextBrowser* chart_;
  QPushButton* print_;
  KeptVisible keepVisible_;
  QString table_;
  QString printFile_;
};
