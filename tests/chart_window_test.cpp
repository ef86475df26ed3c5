// The chart and comparison windows as a user meets them: they follow the result, select and
// copy, are walked by the keyboard, mark a cell with a note, and print beside the report.
#include "ui/features/chart_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"
#include "textview/chart_view.h"
#include "ui/Unit1.h"
#include "vcl/application.h"
#include "vcl/desktop/spoken_notice.h"
#include "window_test_support.h"

namespace {

using zqv::test::CatchErrorBox;
using zqv::test::ErrorBox;
using zqv::test::OnNextModal;
using zqv::test::PickInFileDialog;

class ChartWindowTest : public zqv::test::WindowTest {
 protected:
  // The chart of the report, shown at its window's size.
  ChartView* ShowChartOf(const std::string& report) {
    ConvertThroughWindow(report);
    form.ShowChartItem->trigger();
    if (form.Chart() == nullptr) return nullptr;
    ChartView* chart = form.Chart()->Chart();
    chart->resize(760, 900);
    QCoreApplication::processEvents();
    return chart;
  }

  // Prints from the chart window's Print button, the print dialog accepted as it comes (to the
  // file it offers); `meanwhile` runs once it is accepted, before the chart prints.
  void PrintFromTheChart(const std::function<void()>& meanwhile = [] {}) {
    OnNextModal<QPrintDialog>([meanwhile](QPrintDialog* dialog) {
      dialog->accept();
      meanwhile();
    });
    form.Chart()->PrintButton()->click();
  }
};

// The working folder, as it was before, once the test is done.
struct WorkingFolderKept {
  QString before = QDir::currentPath();
  ~WorkingFolderKept() { QDir::setCurrent(before); }
};

// Where the cell cursor stands, as "TITLE row,column: text" (the grid's headers counted).
std::string CursorAt(const ChartView& chart) {
  const std::optional<ChartView::CellCursor> cell = chart.CurrentCell();
  if (!cell) return "nowhere";
  // The title is the heading just above the table.
  QTextCursor above(cell->table->firstCursorPosition());
  above.movePosition(QTextCursor::PreviousBlock);
  return above.block().text().toStdString() + " " + std::to_string(cell->row) + "," +
         std::to_string(cell->column) + ": " +
         ChartCellText(cell->table->cellAt(cell->row, cell->column)).toStdString();
}

TEST_F(ChartWindowTest, TheChartFollowsTheResultAndClosesWithTheWindow) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  form.ShowChartItem->trigger();
  ASSERT_NE(form.Chart(), nullptr);
  const zqv::test::TempFile other(zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt")),
                                  "other.txt");
  ConvertThroughWindow(other.Path());
  ASSERT_NE(form.Chart(), nullptr) << "a new result refreshes it";
  EXPECT_EQ(form.Chart()->windowTitle(), "Zqv2Grid chart: other.txt");
  EXPECT_TRUE(form.Chart()->Chart()->toPlainText().contains("other.txt"));

  const std::string failing[] = {zqv::test::FixturePath("malformed_report.txt"),
                                 zqv::test::FixturePath("missing.txt")};
  for (const std::string& report : failing) {
    form.ShowChartItem->trigger();
    ErrorBox box;
    CatchErrorBox(box);
    ConvertThroughWindow(report);
    EXPECT_EQ(form.Chart(), nullptr) << report << ": nothing converted, no chart";
    ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
    EXPECT_EQ(form.Chart(), nullptr) << "a chart closed stays closed";
  }

  form.ShowChartItem->trigger();
  ASSERT_NE(form.Chart(), nullptr);
  form.Window()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Chart(), nullptr) << "closed with the main window";
  // The program runs while a window is visible: none is left.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
  }
}

TEST_F(ChartWindowTest, CompareWithShowsTheComparisonChart) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  PickInFileDialog(zqv::test::ExamplePath("h17_report.txt"));
  form.CompareWithItem->trigger();
  ASSERT_NE(form.ComparisonChart(), nullptr);
  EXPECT_EQ(form.ComparisonChart()->windowTitle(),
            "Zqv2Grid comparison: h17_report.txt compared with sample_report.txt");
  const QString text = form.ComparisonChart()->Chart()->toPlainText();
  EXPECT_TRUE(text.contains("h17_report.txt compared with sample_report.txt"));
  EXPECT_TRUE(text.contains("2 cells differ")) << "under the surrender table";

  // A second report that fails shows its error where it broke, and changes nothing else.
  const QString before = MemoText();
  ErrorBox box;
  PickInFileDialog(zqv::test::FixturePath("malformed_report.txt"));
  CatchErrorBox(box);
  Vcl::Application->Dispatch([&] { form.CompareWithClick(); });
  EXPECT_EQ(box.text, "'HA' is not a valid integer value.");
  EXPECT_EQ(box.details, "In malformed_report.txt, line 7:\nHARD STANDING");
  EXPECT_EQ(MemoText(), before);
  EXPECT_EQ(form.StatusBar1.PanelText(1), "sample_report.txt");
  EXPECT_NE(form.ComparisonChart(), nullptr) << "the comparison shown stays";

  // A new result closes the comparison, which was of the one before.
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(form.ComparisonChart(), nullptr);
}

// The chart selects as the text view does: a double click takes an index with its sign, a
// triple click the table's row, which copies tab-separated; "Copy as table" copies the tables
// as the main window's entry does.
TEST_F(ChartWindowTest, TheChartSelectsAndCopiesAsTheTextViewDoes) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  form.ShowChartItem->trigger();
  ASSERT_NE(form.Chart(), nullptr);
  ChartView* chart = form.Chart()->Chart();
  chart->resize(760, 900);
  // The first "-1" is hard 12 against a 6.
  const QTextCursor found = chart->document()->find("-1");
  ASSERT_FALSE(found.isNull());
  QTextCursor inside(chart->document());
  inside.setPosition(found.selectionEnd() - 1);
  const QPoint at = chart->cursorRect(inside).center();
  QTest::mouseDClick(chart->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(chart->textCursor().selectedText(), "-1");

  QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, at);  // the third click
  QGuiApplication::clipboard()->clear();
  chart->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "12\t+3\t+2\t0\t-2\t-1\tH\tH\tH\tH\tH\n");

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.expected.tsv")));
}

TEST_F(ChartWindowTest, ShowChartOpensTheChartWithItsPrintButton) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  form.ShowChartItem->trigger();
  ASSERT_NE(form.Chart(), nullptr);
  EXPECT_TRUE(form.Chart()->isVisible());
  EXPECT_EQ(form.Chart()->windowTitle(), "Zqv2Grid chart: sample_report.txt");
  const QString text = form.Chart()->Chart()->toPlainText();
  for (const char* title : {"sample_report.txt", "INSURANCE INDEX", "SPLITTING (no DAS)"}) {
    EXPECT_TRUE(text.contains(title)) << title;
  }
  EXPECT_EQ(form.Chart()->PrintButton()->text(), "&Print...");
  const QString examples =
      QFileInfo(QString::fromStdString(zqv::test::ExamplePath("sample_report.txt"))).absolutePath();
  EXPECT_EQ(form.Chart()->PrintFile(), examples + "/sample_report-chart.pdf")
      << "\"Print to file\" offers the report's name in its folder";

  // Printed as the print dialog's "Print to file" does it, the chart takes one A4 page, and
  // fills it along the side that limits it: its width, or with wider fonts its height.
  const zqv::test::TempFile pdf("", "chart.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.Path()));
  EXPECT_TRUE(form.Chart()->PrintChart(printer));
  const std::string printed = zqv::test::ReadBytes(pdf.Path());
  std::size_t pages = 0;
  for (std::size_t at = printed.find("/Type /Page"); at != std::string::npos;
       at = printed.find("/Type /Page", at + 1)) {
    pages += printed.compare(at, 12, "/Type /Pages") != 0;  // a page, not the page tree
  }
  EXPECT_EQ(pages, 1u);
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    GTEST_SKIP() << "the page's width needs pdftoppm (scripts/setup.sh installs it)";
  }
  const QString png = QString::fromStdString(pdf.Path()) + "-page";
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile",
                                           QString::fromStdString(pdf.Path()), png}),
            0);
  const QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 250) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  const QRectF printable = printer.pageRect(QPrinter::Millimeter);
  const double wide = (right - left + 1) / static_cast<double>(page.width()) * 210.0;
  const double high = (bottom - top + 1) / static_cast<double>(page.height()) * 297.0;
  EXPECT_GE(std::max(wide / printable.width(), high / printable.height()), 0.9)
      << wide << " of " << printable.width() << " mm wide, " << high << " of " << printable.height()
      << " mm high";
  QFile::remove(png + ".png");
}

// In a dark theme the chart is still its printed sheet: its page is white under its black text.
TEST_F(ChartWindowTest, TheChartIsAWhiteSheetInADarkTheme) {
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  for (const auto role : {QPalette::Base, QPalette::Window})
    dark.setColor(role, QColor(30, 30, 30));
  for (const auto role : {QPalette::Text, QPalette::WindowText}) dark.setColor(role, Qt::white);
  QApplication::setPalette(dark);
  ChartView* chart = ShowChartOf(zqv::test::ExamplePath("sample_report.txt"));
  ASSERT_NE(chart, nullptr);
  const QImage shown = chart->viewport()->grab().toImage();
  QApplication::setPalette(before);
  EXPECT_GT(qGray(shown.pixel(2, shown.height() - 3)), 240) << "the page's margin is white";
}

// The keyboard walks the values as a spreadsheet's cell cursor does, and Shift selects a block
// within a table, which copies tab-separated.
TEST_F(ChartWindowTest, TheKeyboardWalksTheChartsValues) {
  ChartView* chart = ShowChartOf(zqv::test::ExamplePath("sample_report.txt"));
  ASSERT_NE(chart, nullptr);
  chart->setFocus();
  EXPECT_EQ(CursorAt(*chart), "nowhere");
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* at;
  };
  const Step steps[] = {
      {Qt::Key_Right, {}, "INSURANCE INDEX 0,0: +3"},  // the first key: the first value
      {Qt::Key_Right, {}, "INSURANCE INDEX 0,0: +3"},  // a table's edge stops it
      {Qt::Key_Down, {}, "HARD STANDING 1,1: +3"},     // on to the table below, its first row
      {Qt::Key_Right, {}, "HARD STANDING 1,2: +2"},
      {Qt::Key_End, {}, "HARD STANDING 1,10: H"},
      {Qt::Key_Home, {}, "HARD STANDING 1,1: +3"},
      {Qt::Key_Up, {}, "INSURANCE INDEX 0,0: +3"},
      {Qt::Key_PageDown, {}, "HARD STANDING 1,1: +3"},
      {Qt::Key_PageDown, {}, "SURRENDER 1,1: -"},
      {Qt::Key_PageUp, {}, "HARD STANDING 1,1: +3"},
      {Qt::Key_End, Qt::ControlModifier, "SPLITTING (no DAS) 10,10: P"},
      {Qt::Key_Home, Qt::ControlModifier, "INSURANCE INDEX 0,0: +3"},
  };
  for (const Step& step : steps) {
    QTest::keyClick(chart, step.key, step.modifiers);
    EXPECT_EQ(CursorAt(*chart), step.at)
        << QKeySequence(step.key | step.modifiers).toString().toStdString();
  }

  QTest::keyClick(chart, Qt::Key_Down);
  QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(chart, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(chart, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(chart, Qt::Key_Up, Qt::ShiftModifier);  // not out of its table
  EXPECT_EQ(CursorAt(*chart), "HARD STANDING 1,2: +2");
  QTest::keyClick(chart, Qt::Key_Down, Qt::ShiftModifier);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "+3\t+2\n-1\t-2\n");
}

// The chart leaves the lines of the text view in view where the screen has room beside them:
// the text view's right part, which holds no text, is what it may cover.
TEST_F(ChartWindowTest, TheChartLeavesTheTextOfTheTextViewInView) {
  ChartView* chart = ShowChartOf(zqv::test::ExamplePath("sample_report.txt"));
  ASSERT_NE(chart, nullptr);
  const Vcl::LineView* view = form.Memo1.Widget();
  const QRect text = view->TextOnScreen();
  ASSERT_FALSE(text.isEmpty());
  const QRect shown(view->viewport()->mapToGlobal(text.topLeft()), text.size());
  EXPECT_FALSE(form.Chart()->frameGeometry().intersects(shown))
      << "the chart at " << form.Chart()->frameGeometry().x() << ","
      << form.Chart()->frameGeometry().y() << " over the text up to x " << shown.right();
}

// What the chart tells a screen reader of its cell cursor's moves.
const Vcl::SpokenNotice* NoticeOf(const ChartView& chart) {
  for (QWidget* child : chart.findChildren<QWidget*>()) {
    if (auto* notice = dynamic_cast<Vcl::SpokenNotice*>(child)) return notice;
  }
  return nullptr;
}

// The cell cursor's moves are spoken, once each, as a player names a value: "+3, 12 against 2";
// entering a table, its title first, and on the first move what the chart says of itself. It
// selects no text, so that a screen reader says nothing of the cell left; Ctrl+C copies it.
TEST_F(ChartWindowTest, TheCellCursorIsSpokenWithItsHandAndUpCard) {
  ChartView* chart = ShowChartOf(zqv::test::ExamplePath("sample_report.txt"));
  ASSERT_NE(chart, nullptr);
  const Vcl::SpokenNotice* notice = NoticeOf(*chart);
  ASSERT_NE(notice, nullptr);
  chart->setFocus();
  QTest::keyClick(chart, Qt::Key_Right);
  EXPECT_TRUE(notice->Text().startsWith("Rules: 6 decks")) << notice->Text().toStdString();
  EXPECT_TRUE(notice->Text().endsWith(". INSURANCE INDEX. +3")) << notice->Text().toStdString();
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Down, "HARD STANDING. +3, 12 against 2"},
      {Qt::Key_Right, "+2, 12 against 3"},
      {Qt::Key_Down, "-2, 13 against 3"},
      {Qt::Key_PageDown, "SURRENDER. -, 13 against 8"},
  };
  for (const auto& [key, spoken] : steps) {
    QTest::keyClick(chart, key);
    EXPECT_EQ(notice->Text().toStdString(), spoken);
    EXPECT_FALSE(chart->textCursor().hasSelection());
  }
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "-");

  // In the comparison a table says how many of its cells differ, and such a cell whose value is
  // whose.
  PickInFileDialog(zqv::test::ExamplePath("h17_report.txt"));
  form.CompareWithItem->trigger();
  ASSERT_NE(form.ComparisonChart(), nullptr);
  ChartView* comparison = form.ComparisonChart()->Chart();
  const Vcl::SpokenNotice* told = NoticeOf(*comparison);
  ASSERT_NE(told, nullptr);
  comparison->setFocus();
  QTest::keyClick(comparison, Qt::Key_Right);
  EXPECT_TRUE(told->Text().startsWith("6 cells differ. ")) << told->Text().toStdString();
  QTest::keyClick(comparison, Qt::Key_Down);
  QTest::keyClick(comparison, Qt::Key_PageDown);
  EXPECT_TRUE(told->Text().startsWith("SURRENDER. 2 cells differ. ")) << told->Text().toStdString();
  QString differing;
  for (int row = 0; row < 6 && differing.isEmpty(); ++row) {
    for (int column = 0; column < 5 && differing.isEmpty(); ++column) {
      if (told->Text().contains("sample_report.txt: ")) differing = told->Text();
      QTest::keyClick(comparison, column < 4 ? Qt::Key_Right : Qt::Key_Home);
    }
    if (differing.isEmpty()) QTest::keyClick(comparison, Qt::Key_Down);
  }
  EXPECT_TRUE(differing.contains(" against ") && differing.contains("h17_report.txt: "))
      << differing.toStdString();
}

// A cell with a note (an entry given again) carries a mark in its top-right corner, as the
// page's chart does; a cell without one has none.
TEST_F(ChartWindowTest, ACellWithANoteIsMarkedInItsCorner) {
  const zqv::test::TempFile report(
      "INSURANCE INDEX\nDetermined index(es): +3\n"
      "INSURANCE INDEX\nDetermined index(es): +2\n"
      "HARD STANDING 16 versus T up\nDetermined index(es): 0\n");
  ChartView* chart = ShowChartOf(report.Path());
  ASSERT_NE(chart, nullptr);
  const std::vector<QTextTable*> tables = ChartTables(chart->document());
  ASSERT_GE(tables.size(), 2u);
  const QImage shown = chart->viewport()->grab().toImage();
  const auto marked = [&](const QTextTableCell& cell) {
    const QRect area = chart->CellArea(cell);
    return qGray(shown.pixel(area.topRight() + QPoint(-1, 1))) < 64;
  };
  const QTextTableCell repeated = tables[0]->cellAt(0, 0);
  EXPECT_EQ(ChartCellText(repeated), "+2");
  EXPECT_TRUE(ChartCellNote(repeated).contains("given again"));
  EXPECT_TRUE(marked(repeated)) << "the repeated entry's cell";
  EXPECT_FALSE(marked(tables[1]->cellAt(5, 9))) << "hard 16 against T, given once";
}

// "Print to file" writes beside the report, whatever the working folder, as the report was
// named; the status bar says where, or that it could not.
TEST_F(ChartWindowTest, PrintingToAFileLandsBesideTheReportAndSaysWhere) {
  const zqv::test::ScratchFolder folder;
  std::filesystem::create_directory(folder / "reports");
  folder.Add("reports/sample.txt",
             zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt")));
  const WorkingFolderKept kept;
  QDir::setCurrent(QString::fromStdString(folder.Path().string()));
  ConvertThroughWindow("reports/sample.txt");
  QDir::setCurrent(QDir::tempPath());
  form.ShowChartItem->trigger();
  ASSERT_NE(form.Chart(), nullptr);
  const QString pdf = QString::fromStdString(folder.PathOf("reports/sample-chart.pdf"));
  EXPECT_EQ(form.Chart()->PrintFile(), pdf);

  PrintFromTheChart();
  EXPECT_EQ(zqv::test::ReadBytes(pdf.toStdString()).substr(0, 5), "%PDF-") << "beside the report";
  EXPECT_EQ(form.StatusBar1.PanelText(1), "Printed to " + QDir::toNativeSeparators(pdf));

  // The folder goes between the dialog and the printing.
  PrintFromTheChart([&] { std::filesystem::remove_all(folder / "reports"); });
  EXPECT_TRUE(
      form.StatusBar1.PanelText(1).startsWith("Not printed: " + QDir::toNativeSeparators(pdf)))
      << form.StatusBar1.PanelText(1).toStdString();
}

}  // namespace
