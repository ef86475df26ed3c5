#include "ui/Unit1.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/convert/convert_report.h"
#include "core/convert/failure_context.h"
#include "core/files/atomic_file.h"
#include "core/files/regular_file.h"
#include "core/files/report_file_error.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/result_formats.h"
#include "core/report/report_converter.h"
#include "core/result/result_model.h"
#include "textview/ansi_text.h"
#include "textview/line_view.h"
#include "ui/remembered_folders.h"
#include "vcl/application.h"
#include "vcl/busy_cursor.h"
#include "vcl/local_path.h"

TForm1* Form1 = nullptr;

namespace {

constexpr auto kCredit = "Zqv2Grid " ZQV2GRID_VERSION;
// What to do with a report larger than the window opens.
QString LargerReports() {
  return QString(
             "The window opens reports up to %1 MiB; zqv2grid-cli converts reports of any "
             "size.")
      .arg(Vcl::kMemoCapacity.bytes >> 20);
}

// A report line as an error box quotes it: at most 80 characters, an ellipsis ending a longer
// one.
QString Shortened(const QString& line) {
  constexpr qsizetype kLongest = 80;
  return line.size() <= kLongest ? line : line.left(kLongest - 1) + QChar(0x2026);
}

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

  StatusBar1.SetHeight(19);
  StatusBar1.AddPanel(100, kCredit);
  StatusBar1.AddPanel(0, "");  // the report shown, and where it broke

  Button1.SetBounds(408, 16, 75, 25);
  Button1.SetCaption("Open ZQV file");
  Button1.OnClick = [this] { Button1Click(); };

  OpenDialog1.Filter = "Text file (*.txt)|*.txt";
  OpenDialog1.Options = {Vcl::TOpenOption::ofHideReadOnly, Vcl::TOpenOption::ofPathMustExist,
                         Vcl::TOpenOption::ofFileMustExist, Vcl::TOpenOption::ofEnableSizing};

  // Tab order: the text view, then the button.
  QWidget::setTabOrder(Memo1.Widget(), Button1.Widget());

  OnDropFiles = [this](const QStringList& paths) { DropFiles(paths); };
  OnClose = [this] { CloseChart(); };
  // Ctrl+O opens a report from anywhere in the window, as the button does.
  auto* open = new QShortcut(QKeySequence::Open, Window());
  QObject::connect(open, &QShortcut::activated, Button1.Widget(), &QPushButton::click);

  const auto showsResult = [this] { return !shownReport_.isEmpty(); };
  CopyAsTableItem = Memo1.AddMenuItem("Copy as table", showsResult, [this] { CopyAsTableClick(); });
  SaveResultAsItem =
      Memo1.AddMenuItem("Save result as...", showsResult, [this] { SaveResultAsClick(); });
  ShowChartItem = Memo1.AddMenuItem("Show chart...", showsResult, [this] { ShowChartClick(); });
  CompareWithItem =
      Memo1.AddMenuItem("Compare with...", showsResult, [this] { CompareWithClick(); });
}

void TForm1::Button1Click() {
  OpenDialog1.InitialDir = ReportStartFolder();
  if (!OpenDialog1.Execute()) return;
  ConvertFile(OpenDialog1.FileName);
}

void TForm1::ConvertFile(const QString& path) {
  const Vcl::BusyCursor busy;
  const QString name = QFileInfo(path).fileName();
  shownReport_.clear();
  shownReportPath_.clear();
  StatusBar1.SetPanelText(kReportPanel, name);
  Memo1.Lines.Clear();
  try {
    // The noise lines are dropped as the report is read: the conversion would drop them first
    // anyway, and a large report then never has to be held whole.
    Memo1.Lines.LoadFromFile(path, zqv::SurvivesNoiseFilter);
  } catch (const zqv::ReportTooLargeError& error) {
    NoteUnreadable(name);
    throw Vcl::EDetailedError(error.what(), LargerReports());
  } catch (...) {
    NoteUnreadable(name);
    throw;
  }
  RememberReportFolder(path);
  try {
    zqv::ConvertReport(Memo1.Lines.Items(), Tables);
  } catch (const zqv::ConversionError& error) {
    const QString line = ShowWhereItBroke(name, error.SourceLine());
    CloseChart();
    throw Vcl::EDetailedError(
        error.what(),
        "In " + name + ", line " + QString::number(error.SourceLine()) + ":\n" + Shortened(line));
  }
  shownReport_ = name;
  shownReportPath_ = path;
  // An open chart follows the new result; a comparison was of the result before.
  if (Chart() != nullptr) ShowChart();
  if (comparison_) comparison_->close();
}

void TForm1::DropFiles(const QStringList& paths) {
  // One report at a time: the first is converted, and the status bar says what was left out.
  const qsizetype leftOut = paths.size() - 1;
  const auto noteLeftOut = [this, leftOut] {
    if (leftOut < 1) return;
    StatusBar1.SetPanelText(kReportPanel,
                            StatusBar1.PanelText(kReportPanel) + "; " + QString::number(leftOut) +
                                (leftOut == 1 ? " other file" : " other files") + " left out");
  };
  try {
    ConvertFile(paths.front());
  } catch (...) {
    noteLeftOut();
    throw;
  }
  noteLeftOut();
}

void TForm1::NoteUnreadable(const QString& name) {
  StatusBar1.SetPanelText(kReportPanel, name + ": cannot be read");
  CloseChart();
}

// The text view shows the cleaned report: the line that stopped the conversion is selected
// there, and the status bar gives its number in the report as the command line does. Returns
// the line.
QString TForm1::ShowWhereItBroke(const QString& name, std::size_t sourceLine) {
  StatusBar1.SetPanelText(kReportPanel, name + ": line " + QString::number(sourceLine));
  const zqv::WorkingLines& lines = std::as_const(Memo1.Lines).Items();
  const std::optional<zqv::FailureContext> failure = zqv::ContextOfLine(lines, sourceLine, 0);
  if (!failure) return {};
  Memo1.SelectLine(failure->failing);
  return Vcl::FromAnsi(lines.Get(failure->failing));
}

std::string TForm1::ResultAs(zqv::ResultFormat format) const {
  zqv::StringSink sink;
  zqv::WriteResultAs(format, zqv::ModelOf(Tables), shownReport_.toStdString(), sink);
  return sink.text;
}

void TForm1::CopyAsTableClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(ResultAs(zqv::ResultFormat::kTsv)));
}

namespace {

// "Result text (*.txt)|*.txt|...": a file type for each format, in the formats' order.
QString SaveFilter() {
  QString filter;
  for (const zqv::FormatInfo& info : zqv::AllFormats()) {
    const QString pattern = "*" + QString::fromUtf8(info.extension);
    filter += (filter.isEmpty() ? "" : "|") + QString::fromUtf8(info.description) + " (" + pattern +
              ")|" + pattern;
  }
  return filter;
}

bool IsSameFile(const QString& first, const QString& second) {
  std::error_code error;
  return std::filesystem::equivalent(Vcl::LocalPath(first), Vcl::LocalPath(second), error);
}

}  // namespace

// Saves the result in the format of the chosen file type. The name suggested is the report's
// with "-tables" and the type's extension, in the folder saved to last; a save that fails says
// why and brings the dialog back with the same name and type. The report itself is never
// replaced.
void TForm1::SaveResultAsClick() {
  const std::span<const zqv::FormatInfo> formats = zqv::AllFormats();
  Vcl::TSaveDialog dialog(*this);
  dialog.Filter = SaveFilter();
  dialog.FileName = QDir(SaveStartFolder(shownReportPath_))
                        .filePath(QFileInfo(shownReport_).completeBaseName() + "-tables" +
                                  QString::fromUtf8(formats.front().extension));
  while (dialog.Execute() && dialog.FilterIndex >= 1) {
    const QString name = QFileInfo(dialog.FileName).fileName();
    if (IsSameFile(dialog.FileName, shownReportPath_)) {
      Vcl::Application->HandleException(
          std::runtime_error("Cannot write file \"" + Vcl::ToAnsi(name) +
                             "\". It is the report shown; choose another name"));
      continue;
    }
    const auto format = formats[static_cast<std::size_t>(dialog.FilterIndex - 1)].format;
    const std::string result = ResultAs(format);
    try {
      zqv::WriteFileAtomically(Vcl::LocalPath(dialog.FileName),
                               [&](zqv::ByteSink& sink) { sink.Write(result); });
    } catch (const zqv::OutputFileError& error) {
      Vcl::Application->HandleException(
          std::runtime_error("Cannot write file \"" + Vcl::ToAnsi(name) + "\". " + error.Reason()));
      continue;
    }
    RememberSaveFolder(dialog.FileName);
    return;
  }
}

QString TForm1::ChartTitle() const { return "Zqv2Grid chart: " + shownReport_; }

// The chart window belongs to the main window: it closes with it, and shows the result the
// main window shows, or closes when that is gone.
void TForm1::ShowChartClick() {
  if (!chart_) chart_ = new ChartWindow(Window());
  ShowChart();
}

void TForm1::ShowChart() {
  const QFileInfo report(shownReportPath_);
  chart_->Show(ChartTitle(), ResultAs(zqv::ResultFormat::kHtml),
               report.dir().filePath(report.completeBaseName() + "-chart.pdf"));
}

void TForm1::CloseChart() {
  if (chart_) chart_->close();
  if (comparison_) comparison_->close();
}

void TForm1::CompareWithClick() {
  Vcl::TOpenDialog dialog(*this);
  dialog.Filter = OpenDialog1.Filter;
  dialog.Options = OpenDialog1.Options;
  dialog.InitialDir = ReportStartFolder();
  if (!dialog.Execute()) return;
  const QString otherName = QFileInfo(dialog.FileName).fileName();
  zqv::TableSet other;
  {
    const Vcl::BusyCursor busy;
    // Read as the window reads a report: a regular file of at most the memo's capacity.
    const std::string name = Vcl::ToAnsi(dialog.FileName);
    const zqv::FileHandle file = Vcl::OpenWithinMemoCapacity(dialog.FileName, name);
    zqv::ConvertReportStream(file.get(), name, other);
  }
  const zqv::ResultModel left = zqv::ModelOf(Tables);
  const zqv::ResultModel right = zqv::ModelOf(other);
  zqv::StringSink chart;
  zqv::WriteComparisonAs(zqv::ResultFormat::kHtml, zqv::Comparison(left, right),
                         {shownReport_.toStdString(), otherName.toStdString()}, chart);
  if (!comparison_) comparison_ = new ChartWindow(Window());
  const QFileInfo report(shownReportPath_);
  comparison_->Show("Zqv2Grid comparison: " + shownReport_ + " and " + otherName, chart.text,
                    report.dir().filePath(report.completeBaseName() + "-comparison.pdf"));
}
