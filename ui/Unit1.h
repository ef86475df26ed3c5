#pragma once

#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>

#include "core/convert/conversion_failure.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/formats/result_formats.h"
#include "core/tables/table_set.h"
#include "textview/line_view.h"
#include "ui/features/result_windows.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

// The main window: a button opens a report, the read-only text view shows its tables.
class TForm1 : public Vcl::TForm {
 public:
  TForm1();

  Vcl::TMemo Memo1{*this};
  Vcl::TStatusBar StatusBar1{*this};
  Vcl::TButton Button1{*this};
  Vcl::TOpenDialog OpenDialog1{*this};
  // The index values of the last conversion, table by table.
  zqv::TableSet Tables;

  // The convert command: choose a report, then convert it into the text view.
  void Button1Click();
  // Converts one report into the text view; `path` may be relative to the working folder.
  void ConvertFile(const QString& path);
  // Files dropped onto the window: the first is converted.
  void DropFiles(const QStringList& paths);

  // The text view's context menu, while it shows a converted result: the result as a table
  // for spreadsheets on the clipboard, saved in any format, or shown as a colour chart.
  void CopyAsTableClick();
  void SaveResultAsClick();
  void ShowChartClick();
  // Shows the chart and its print dialog.
  void PrintChartClick();
  // Compares the result shown with another report's, chosen in a file dialog, in a chart
  // window of its own; a report that fails shows its error and changes nothing else.
  void CompareWithClick();
  // Lists what the report shown loses or replaces without failing, in a dialog of its own;
  // offered while there is something to list.
  void WarningsClick();
  QAction* CopyAsTableItem;
  QAction* SaveResultAsItem;
  QAction* ShowChartItem;
  QAction* PrintChartItem;
  QAction* CompareWithItem;
  QAction* WarningsItem;
  // Converts the last report opened again, as it is on the disk now.
  QAction* ConvertAgainItem;
  // The comparison's window, while it is open.
  [[nodiscard]] ChartWindow* ComparisonChart() const { return resultWindows_.Comparison(); }
  // The chart window, while it is open.
  [[nodiscard]] ChartWindow* Chart() const { return resultWindows_.Chart(); }

 private:
  // The status bar's panel that names the report shown.
  static constexpr std::size_t kReportPanel = 1;
  void ShowWhereItBroke(const QString& name, zqv::ConversionFailure& failure);
  void NoteNotOpened(const QString& name, const zqv::ConversionFailure& failure);
  // The result shown, in one format.
  [[nodiscard]] std::string ResultAs(zqv::ResultFormat format) const;

  // The file name and the path of the report whose result the text view shows; empty when it
  // shows none.
  QString shownReport_;
  QString shownReportPath_;
  // The last report opened, whether it converted or not; empty before the first.
  QString lastReportPath_;
  ResultWindows resultWindows_{
      Window(),
      {Memo1.Widget(), [this] { return Memo1.TextOnScreen(); }, Button1.Widget(),
       StatusBar1.Widget()},
      [this](const QString& done) { StatusBar1.ShowForAWhile(kReportPanel, done); }};
  // What the report shown says about itself and what it loses; empty when none is shown.
  zqv::ReportDiagnosis diagnosis_;
};

extern TForm1* Form1;
