#include "ui/Unit1.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPushButton>
#include <optional>
#include <utility>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/result/result_model.h"
#include "textview/ansi_text.h"
#include "textview/line_view.h"
#include "ui/features/remembered_folders.h"
#include "ui/features/result_saving.h"
#include "ui/features/warnings_dialog.h"
#include "ui/form_messages.h"
#include "vcl/application.h"
#include "vcl/desktop/busy_cursor.h"

TForm1* Form1 = nullptr;

namespace {

constexpr auto kCredit = "Zqv2Grid " ZQV2GRID_VERSION;

}  // namespace

TForm1::TForm1() {
  SetBounds(260, 145, 498, 458);
  SetCaption("Zqv2Grid");
  UseButtonFaceColor();
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  SetFont(font);

  Memo1.SetBounds(8, 8, 393, 393);
  Memo1.SetReadOnly(true);
  Memo1.SetScrollBars(Vcl::TScrollStyle::ssBoth);
  Memo1.SetWordWrap(false);
  Memo1.Widget()->setAccessibleName("Result");
  Memo1.Widget()->setAccessibleDescription(
      "The report's tables of index values, or the report where it could not be converted");

  StatusBar1.SetHeight(19);
  StatusBar1.AddPanel(100, kCredit, "Program");
  StatusBar1.AddPanel(0, "", "Report");  // the report shown, and where it broke

  Button1.SetBounds(408, 16, 75, 25);
  Button1.SetCaption("Open ZQV file");
  Button1.OnClick = [this] { Button1Click(); };

  OpenDialog1.Filter = "Text file (*.txt)|*.txt";
  OpenDialog1.Options = {Vcl::TOpenOption::ofHideReadOnly, Vcl::TOpenOption::ofPathMustExist,
                         Vcl::TOpenOption::ofFileMustExist, Vcl::TOpenOption::ofEnableSizing};

  // Tab order: the text view, then the button.
  QWidget::setTabOrder(Memo1.Widget(), Button1.Widget());

  OnDropFiles = [this](const QStringList& paths) { DropFiles(paths); };
  OnClose = [this] { resultWindows_.CloseAll(); };
  // Ctrl+O presses the button from anywhere in the window; screen readers name it with it.
  Button1.Widget()->setShortcut(QKeySequence::Open);
  Memo1.Widget()->SetPlaceholderText(EmptyViewHint());

  const auto showsResult = [this] { return !shownReport_.isEmpty(); };
  CopyAsTableItem = Memo1.AddMenuItem("Copy as table", QKeySequence("Ctrl+Shift+C"), showsResult,
                                      [this] { CopyAsTableClick(); });
  SaveResultAsItem = Memo1.AddMenuItem("Save result as...", QKeySequence::Save, showsResult,
                                       [this] { SaveResultAsClick(); });
  ShowChartItem = Memo1.AddMenuItem("Show chart...", {}, showsResult, [this] { ShowChartClick(); });
  PrintChartItem = Memo1.AddMenuItem("Print chart...", QKeySequence::Print, showsResult,
                                     [this] { PrintChartClick(); });
  CompareWithItem =
      Memo1.AddMenuItem("Compare with...", {}, showsResult, [this] { CompareWithClick(); });
  WarningsItem = Memo1.AddMenuItem(
      "Warnings...", {},
      [this, showsResult] { return showsResult() && !diagnosis_.Findings().empty(); },
      [this] { WarningsClick(); });
  ConvertAgainItem = Memo1.AddMenuItem(
      "Convert again", QKeySequence(Qt::Key_F5), [this] { return !lastReportPath_.isEmpty(); },
      [this] { ConvertFile(lastReportPath_); });
  // A shortcut that can do nothing yet says so; a copy with Ctrl+C is confirmed as the menu's.
  Memo1.OnUnavailable = [this](const QString& caption) {
    StatusBar1.ShowForAWhile(kReportPanel, OpenAReportFirst(caption));
  };
  Memo1.Widget()->SetOnCopy([this] { StatusBar1.ShowForAWhile(kReportPanel, Copied()); });
}

void TForm1::Button1Click() {
  OpenDialog1.InitialDir = ReportStartFolder();
  if (!OpenDialog1.Execute()) return;
  ConvertFile(OpenDialog1.FileName);
}

void TForm1::ConvertFile(const QString& given) {
  const Vcl::BusyCursor busy;
  // Held whole, so that what is saved or printed beside the report lands there whatever the
  // working folder is then.
  const QString path = QFileInfo(given).absoluteFilePath();
  const QString name = QFileInfo(path).fileName();
  lastReportPath_ = path;
  shownReport_.clear();
  shownReportPath_.clear();
  diagnosis_ = {};
  StatusBar1.SetPanelText(kReportPanel, name);
  Memo1.Lines.Clear();
  // The report is converted and diagnosed as it is loaded. The text view keeps the lines that
  // survive the noise filter, so that a large report never has to be held whole; where the
  // report does not convert, it shows them cleaned.
  zqv::ReportDiagnosis diagnosis;
  zqv::InPlaceConversion conversion(Tables, diagnosis);
  zqv::TextEncoding encoding = zqv::TextEncoding::kWindows1252;
  if (const std::optional<zqv::ConversionFailure> failure = zqv::FailureOf([&] {
        encoding = Memo1.Lines.LoadFromFile(
            path, [&conversion](const zqv::ReportLine& line) { return conversion.Keeps(line); });
      })) {
    NoteNotOpened(name, *failure);
    throw FailureError(name, *failure, encoding);
  }
  RememberReportFolder(path);
  if (std::optional<zqv::ConversionFailure> failure =
          zqv::FailureOf([&] { conversion.Finish(Memo1.Lines.Items(), encoding); }, &diagnosis)) {
    ShowWhereItBroke(name, *failure);
    resultWindows_.CloseAll();
    throw FailureError(name, *failure, encoding);
  }
  shownReport_ = name;
  shownReportPath_ = path;
  diagnosis_ = std::move(diagnosis);
  if (const std::size_t found = diagnosis_.Findings().size(); found > 0) {
    StatusBar1.SetPanelText(kReportPanel, StatusBar1.PanelText(kReportPanel) + Warnings(found));
  }
  // An open chart follows the new result; a comparison was of the result before.
  if (Chart() != nullptr) ShowChartClick();
  resultWindows_.CloseComparison();
}

void TForm1::DropFiles(const QStringList& paths) {
  // One report at a time: the first is converted, and the status bar says what was left out.
  const qsizetype leftOut = paths.size() - 1;
  const auto noteLeftOut = [this, leftOut] {
    if (leftOut < 1) return;
    StatusBar1.SetPanelText(kReportPanel, StatusBar1.PanelText(kReportPanel) + LeftOut(leftOut));
  };
  try {
    ConvertFile(paths.front());
  } catch (...) {
    noteLeftOut();
    throw;
  }
  noteLeftOut();
}

void TForm1::NoteNotOpened(const QString& name, const zqv::ConversionFailure& failure) {
  StatusBar1.SetPanelText(kReportPanel, NotOpened(name, failure.cause));
  resultWindows_.CloseAll();
}

// The text view shows the cleaned report: the line that stopped the conversion is selected
// there, and the status bar gives its number in the report as the command line does. The
// failure gets that line for the error box.
void TForm1::ShowWhereItBroke(const QString& name, zqv::ConversionFailure& failure) {
  StatusBar1.SetPanelText(kReportPanel, BrokeAtLine(name, failure.line));
  const zqv::WorkingLines& lines = std::as_const(Memo1.Lines).Items();
  zqv::AddContext(failure, lines, 0);
  if (const std::optional<std::size_t> failing = zqv::IndexOfLine(lines, failure.line)) {
    Memo1.SelectLine(*failing);
  }
}

std::string TForm1::ResultAs(zqv::ResultFormat format) const {
  zqv::StringSink sink;
  zqv::WriteResultAs(format, zqv::ModelOf(Tables, diagnosis_), shownReport_.toStdString(), sink);
  return sink.text;
}

void TForm1::CopyAsTableClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(ResultAs(zqv::ResultFormat::kTsv)));
  StatusBar1.ShowForAWhile(kReportPanel, Copied());
}

void TForm1::SaveResultAsClick() {
  const QString saved = SaveResultAs(*this, shownReportPath_,
                                     [this](zqv::ResultFormat format) { return ResultAs(format); });
  if (!saved.isEmpty()) StatusBar1.ShowForAWhile(kReportPanel, SavedAs(saved));
}

void TForm1::ShowChartClick() {
  resultWindows_.ShowChart(shownReportPath_, ResultAs(zqv::ResultFormat::kHtml),
                           ResultAs(zqv::ResultFormat::kTsv));
}

void TForm1::PrintChartClick() {
  ShowChartClick();
  Chart()->PrintButton()->click();
}

void TForm1::WarningsClick() {
  auto* dialog = new WarningsDialog(Window(), shownReport_, zqv::ModelOf(Tables, diagnosis_));
  dialog->show();
}

void TForm1::CompareWithClick() {
  Vcl::TOpenDialog dialog(*this);
  dialog.Filter = OpenDialog1.Filter;
  dialog.Options = OpenDialog1.Options;
  dialog.InitialDir = ReportStartFolder();
  if (!dialog.Execute()) return;
  resultWindows_.ShowComparison(Tables, shownReportPath_, dialog.FileName);
}
