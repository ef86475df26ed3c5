#include "ui/features/result_windows.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/formats/comparison_formats.h"
#include "core/result/result_model.h"
#include "core/text/conversion_error.h"
#include "textview/ansi_text.h"
#include "ui/form_messages.h"
#include "vcl/application.h"
#include "vcl/desktop/busy_cursor.h"
#include "vcl/desktop/local_path.h"
#include "vcl/stdctrls.h"

namespace {

// The PDF file "Print to file" offers: the report's name and `suffix`, in its folder.
QString PrintFileOf(const QString& reportPath, const QString& suffix) {
  const QFileInfo report(reportPath);
  return report.dir().filePath(report.completeBaseName() + suffix + ".pdf");
}

// The result of the report at `path`, read as the window reads a report: a regular file of at
// most the memo's capacity. A report that does not convert fails as the report shown does in
// the error box: its message, then the report, the line and the note that explains it.
zqv::TableSet Converted(const QString& path) {
  const Vcl::BusyCursor busy;
  const std::string name = Vcl::ToAnsi(path);
  const zqv::FileHandle file = Vcl::OpenWithinMemoCapacity(path, name);
  zqv::TableSet tables;
  zqv::ReportDiagnosis diagnosis;
  std::optional<zqv::ConversionFailure> failure = zqv::FailureOf(
      [&] { zqv::ConvertReportStream(file.get(), name, tables, diagnosis); }, &diagnosis);
  if (!failure) return tables;
  if (failure->cause == zqv::ConversionFailure::Cause::kContent &&
      std::fseek(file.get(), 0, SEEK_SET) == 0) {
    zqv::AddContext(*failure, file.get(), name, 0);
  }
  throw FailureError(QFileInfo(path).fileName(), *failure, tables.textEncoding);
}

}  // namespace

ChartWindow& ResultWindows::Made(QPointer<ChartWindow>& window,
                                 std::function<ChartWindow::KeptVisible()> keepVisible) {
  if (!window) window = new ChartWindow(owner_, std::move(keepVisible), tell_);
  return *window;
}

ChartWindow::KeptVisible ResultWindows::KeptBeside(const ChartWindow* other) const {
  const auto onScreen = [](const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  };
  // Placed alone, a window leaves the text view's lines on screen (as wide as they are) where
  // the screen has room, and more than half of the view, so that a second one still finds its
  // place; beside another, each may hide half of the view, and half of the other.
  const bool alone = other == nullptr;
  ChartWindow::KeptVisible kept{{{onScreen(parts_.textView), alone ? 0.4 : 0.5},
                                 {onScreen(parts_.button), 0},
                                 {onScreen(parts_.statusBar), 0}},
                                {}};
  if (alone) {
    kept.areas.push_back({parts_.textOnScreen(), 0});
  } else {
    kept.areas.push_back({other->frameGeometry(), 0.5});
    kept.coveredBy.push_back(other->frameGeometry());
  }
  return kept;
}

void ResultWindows::ShowChart(const QString& reportPath, const std::string& html,
                              const std::string& table) {
  Made(chart_, [this] { return KeptBeside(Comparison()); })
      .Show("Zqv2Grid chart: " + QFileInfo(reportPath).fileName(), html, table,
            PrintFileOf(reportPath, "-chart"));
}

void ResultWindows::ShowComparison(const zqv::TableSet& tables, const QString& reportPath,
                                   const QString& otherPath) {
  const zqv::TableSet other = Converted(otherPath);
  const QString shownName = QFileInfo(reportPath).fileName();
  const QString otherName = QFileInfo(otherPath).fileName();
  const zqv::ResultModel left = zqv::ModelOf(tables);
  const zqv::ResultModel right = zqv::ModelOf(other);
  const zqv::Comparison comparison(left, right);
  const std::string leftName = shownName.toStdString();
  const std::string rightName = otherName.toStdString();
  const auto written = [&](zqv::ResultFormat format) {
    zqv::StringSink sink;
    zqv::WriteComparisonAs(format, comparison, {leftName, rightName}, sink);
    return sink.text;
  };
  Made(comparison_, [this] { return KeptBeside(Chart()); })
      .Show("Zqv2Grid comparison: " + otherName + " compared with " + shownName,
            written(zqv::ResultFormat::kHtml), written(zqv::ResultFormat::kTsv),
            PrintFileOf(reportPath, "-comparison"));
}

void ResultWindows::CloseComparison() {
  if (comparison_) comparison_->close();
}

void ResultWindows::CloseAll() {
  if (chart_) chart_->close();
  CloseComparison();
}
