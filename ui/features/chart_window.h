#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/features/window_placement.h"

class ChartView;
class QPrinter;
class QPushButton;

// A window that shows a result's colour chart, rendered from its HTML, and prints it. It is a
// window of its own that belongs to `owner`'s: it closes with it and never keeps the program
// running alone. It opens as wide as the chart, where it leaves readable what `keepVisible`
// gives, smaller where it must. Escape and Ctrl+W close it, Ctrl+P prints; `tell` is given
// what a print did, for the owner's status bar.
class ChartWindow : public QWidget {
 public:
  // What must stay readable where the window opens, and the windows already covering it.
  struct KeptVisible {
    std::vector<KeptArea> areas;
    std::vector<QRect> coveredBy;
  };
  using Tell = std::function<void(const QString&)>;
  ChartWindow(QWidget* owner, std::function<KeptVisible()> keepVisible, Tell tell);

  // Shows a chart (anew, if one is shown) and brings the window to the front; `table` is what
  // its "Copy as table" copies (tab-separated), `printFile` the file "Print to file" offers.
  void Show(const QString& title, const std::string& html, const std::string& table,
            const QString& printFile);

  // Prints the chart on one page, as large as the page's printable width allows; false where
  // the printer or the file cannot be written.
  [[nodiscard]] bool PrintChart(QPrinter& printer) const;

  [[nodiscard]] ChartView* Chart() const { return chart_; }
  [[nodiscard]] QPushButton* PrintButton() const { return print_; }
  [[nodiscard]] const QString& PrintFile() const { return printFile_; }

 private:
  // Qt's print dialog, which also prints to a PDF file.
  void Print();
  // Fits the window into the screen's available area, beside its owner where there is room,
  // leaving readable what it must.
  void PlaceBesideOwner();
  // The window's size that shows the whole width of the chart shown, frame excluded.
  [[nodiscard]] QSize SizeForChart() const;

  ChartView* chart_;
  QPushButton* print_;
  std::function<KeptVisible()> keepVisible_;
  Tell tell_;
  QString table_;
  QString printFile_;
};
