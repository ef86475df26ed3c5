#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <utility>

#include "core/tables/table_set.h"
#include "ui/features/chart_window.h"

// The main window's chart and comparison windows. Each is a window of its own that belongs to
// the main window's: it closes with it, and shows a result the main window shows, or closes
// when that is gone.
class ResultWindows {
 public:
  // What of the main window the windows leave readable: at least half of its view of the
  // result, and the whole of its button and its status bar.
  struct MainWindowParts {
    const QWidget* textView;
    std::function<QRect()> textOnScreen;  // its lines on screen, in global pixels
    const QWidget* button;
    const QWidget* statusBar;
  };
  // `tell` is given what a print did, for the status bar.
  ResultWindows(QWidget* owner, MainWindowParts parts, ChartWindow::Tell tell)
      : owner_(owner), parts_(parts), tell_(std::move(tell)) {}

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
  ChartWindow& Made(QPointer<ChartWindow>& window,
                    std::function<ChartWindow::KeptVisible()> keepVisible);
  // What a window opening must leave readable: the main window's parts, and `other` (the
  // chart, for the comparison) at least half, while it is open.
  [[nodiscard]] ChartWindow::KeptVisible KeptBeside(const ChartWindow* other) const;

  QWidget* owner_;
  MainWindowParts parts_;
  ChartWindow::Tell tell_;
  QPointer<ChartWindow> chart_;       // owned by the owner
  QPointer<ChartWindow> comparison_;  // likewise
};
