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
  explicit ResultWindows(QWidget* owner) : owner_(owner) {}

  // Shows the chart (`html`) of the report shown, at `reportPath`, in the chart window.
  void ShowChart(const QString& reportPath, const std::string& html);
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
  // The window, made on first use.
  ChartWindow& Made(QPointer<ChartWindow>& window);

  QWidget* owner_;
  QPointer<ChartWindow> chart_;       // owned by the owner
  QPointer<ChartWindow> comparison_;  // likewise
};
