#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// A window that shows a result's colour chart, rendered from its HTML, and prints it.
class ChartWindow : public QWidget {
 public:
  ChartWindow(const QString& title, const QString& html);

  [[nodiscard]] QTextBrowser* Chart() const { return chart_; }
  [[nodiscard]] QPushButton* PrintButton() const { return print_; }

 private:
  // Qt's print dialog, which also prints to a PDF file.
  void Print();

  QTextBrowser* chart_;
  QPushButton* print_;
};
