#pragma once

#include <QString>
#include <QWidget>
#include <string>

class QPushButton;
class QTextBrowser;

// A window that shows a result's colour chart, rendered from its HTML, and prints it. It is a
// window of its own that belongs to `owner`'s: it closes with it and never keeps the program
// running alone.
class ChartWindow : public QWidget {
 public:
  explicit ChartWindow(QWidget* owner);

  // Shows a chart (anew, if one is shown) and brings the window to the front.
  void Show(const QString& title, const std::string& html);

  [[nodiscard]] QTextBrowser* Chart() const { return chart_; }
  [[nodiscard]] QPushButton* PrintButton() const { return print_; }

 private:
  // Qt's print dialog, which also prints to a PDF file.
  void Print();

  QTextBrowser* chart_;
  QPushButton* print_;
};
