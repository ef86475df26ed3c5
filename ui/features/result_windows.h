#pragma once

#include <QPointer>
#include <QString>
#include <string>

#include "core/tables/table_set.h"
#include "ui/features/chart_window.h"

// The main window's chart and comparison windows. Each is a window of its own that belongs to
// the main window's: it closes with it, and shows a result the main window shows, or closes
// when that is gone.
class ResultWindows {
 public:
  // `textView` is the main window's view of the result, which the windows leave readable.
  ResultWindows(QWidget* owner, const QWidget* textView) : owner_(owner), textView_(textView) {}

  // Shows the chart (`html`) of the report shown, at `reportPath`, in the chart window; its
  // "Copy as table" copies `table`.
  void ShowChart(const QString& reportPath, const std::string& html, const std::string& table);
  // Compares the result of the report shown (`tables`, from `reportPath`) with the report at
  // `otherPath`, read as the window reads a report, in the comparison window. Throws the
  // other report's failure, and then changes nothing.
  void ShowComparison(const zqv::TableSet& tables, const QString& reportPath,
                      const QString& otherPath);
  void CloseComparison();
  void CloseAll();

  // Each window while it is open.
  [[nodiscard]] ChartWindow* Chart() const { return OpenOrNull(chart_); }
  [[nodiscard]] ChartWindow* Comparison() const { return OpenOrNull(comparison_); }

 private:
  [[nodiscard]] static ChartWindow* OpenOrNull(const QPointer<ChartWindow>& window) {
    return window && window->isVisible() ? window.data() : nullptr;
  }
  // The window, made on first use; it opens where it leaves readable what `keepVisible` gives.
  ChartWindow& Made(QPointer<ChartWindow>& window, ChartWindow::KeptVisible keepVisible);
  // Where the text view is on the screen, and the chart window while it is open.
  [[nodiscard]] std::vector<QRect> TextViewOnScreen() const;
  [[nodiscard]] std::vector<QRect> TextViewAndChartOnScreen() const;

  QWidget* owner_;
  const QWidget* textView_;
  QPointer<ChartWindow> chart_;       // owned by the owner
  QPointer<ChartWindow> comparison_;  // likewise
};
