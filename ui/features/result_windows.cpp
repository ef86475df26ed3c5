#include "ui/features/result_windows.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "core/formats/comparison_formats.h"
#include "core/report/report_converter.h"
#include "core/result/result_model.h"
#include "textview/ansi_text.h"
#include "vcl/desktop/busy_cursor.h"
#include "vcl/stdctrls.h"

namespace {

// The PDF file "Print to file" offers: the report's name and `suffix`, in its folder.
QString PrintFileOf(const QString& reportPath, const QString& suffix) {
  const QFileInfo report(reportPath);
  return report.dir().filePath(report.completeBaseName() + suffix + ".pdf");
}

// The result of the report at `path`, read as the window reads a report: a regular file of at
// most the memo's capacity.
zqv::TableSet Converted(const QString& path) {
  const Vcl::BusyCursor busy;
  const std::string name = Vcl::ToAnsi(path);
  const zqv::FileHandle file = Vcl::OpenWithinMemoCapacity(path, name);
  zqv::TableSet tables;
  zqv::ConvertReportStream(file.get(), name, tables);
  return tables;
}

}  // namespace

ChartWindow& ResultWindows::Made(QPointer<ChartWindow>& window,
                                 ChartWindow::KeptVisible keepVisible) {
  if (!window) window = new ChartWindow(owner_, std::move(keepVisible));
  return *window;
}

std::vector<QRect> ResultWindows::TextViewOnScreen() const {
  return {QRect(textView_->mapToGlobal(QPoint(0, 0)), textView_->size())};
}

std::vector<QRect> ResultWindows::TextViewAndChartOnScreen() const {
  std::vector<QRect> kept = TextViewOnScreen();
  if (const ChartWindow* chart = Chart()) kept.push_back(chart->frameGeometry());
  return kept;
}

void ResultWindows::ShowChart(const QString& reportPath, const std::string& html) {
  Made(chart_, [this] { return TextViewOnScreen(); })
      .Show("Zqv2Grid chart: " + QFileInfo(reportPath).fileName(), html,
            PrintFileOf(reportPath, "-chart"));
}

void ResultWindows::ShowComparison(const zqv::TableSet& tables, const QString& reportPath,
                                   const QString& otherPath) {
  const zqv::TableSet other = Converted(otherPath);
  const QString shownName = QFileInfo(reportPath).fileName();
  const QString otherName = QFileInfo(otherPath).fileName();
  const zqv::ResultModel left = zqv::ModelOf(tables);
  const zqv::ResultModel right = zqv::ModelOf(other);
  zqv::StringSink chart;
  zqv::WriteComparisonAs(zqv::ResultFormat::kHtml, zqv::Comparison(left, right),
                         {shownName.toStdString(), otherName.toStdString()}, chart);
  Made(comparison_, [this] { return TextViewAndChartOnScreen(); })
      .Show("Zqv2Grid comparison: " + shownName + " and " + otherName, chart.text,
            PrintFileOf(reportPath, "-comparison"));
}

void ResultWindows::CloseComparison() {
  if (comparison_) comparison_->close();
}

void ResultWindows::CloseAll() {
  if (chart_) chart_->close();
  CloseComparison();
}
