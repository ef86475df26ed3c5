#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "icon_sizes.h"
#include "test_files.h"
#include "textview/ansi_text.h"
#include "textview/chart_view.h"
#include "textview/line_view.h"
#include "ui/Unit1.h"
#include "ui/command_line.h"
#include "ui/features/warnings_dialog.h"
#include "ui/program_icon.h"
#include "vcl/application.h"
#include "window_test_support.h"

namespace {

// The context menu open now, if one is.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

using zqv::test::CancelFileDialog;
using zqv::test::CatchErrorBox;
using zqv::test::ErrorBox;
using zqv::test::OnNextModal;
using zqv::test::PickInFileDialog;
using zqv::test::WindowTest;

TEST_F(WindowTest, SettingsAreThoseOfTheOriginalForm) {
  QWidget* window = form.Window();
  Vcl::LineView* memo = form.Memo1.Widget();
  QPushButton* button = form.Button1.Widget();
  QStatusBar* statusBar = form.StatusBar1.Widget();
  const QList<QLabel*> panels = statusBar->findChildren<QLabel*>();
  struct Setting {
    const char* name;
    QVariant actual, expected;
  };
  const Setting settings[] = {
      {"caption", window->windowTitle(), "Zqv2Grid"},
      {"position", window->pos(), QPoint(260, 145)},
      {"client size", window->size(), QSize(490, 424)},
      {"font", window->font().family(), "MS Sans Serif"},
      // 8 points, or as much smaller as makes a wider font as wide as the designed one
      {"font size", window->font().pointSizeF() <= 8 && window->font().pointSizeF() > 6, true},
      {"memo bounds", memo->geometry(), QRect(8, 8, 393, 393)},
      {"memo horizontal bar", memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, true},
      {"memo vertical bar", memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, true},
      {"button bounds", button->geometry(), QRect(408, 16, 75, 25)},
      {"button caption", button->text(), "Open ZQV file"},
      {"status bar bounds", statusBar->geometry(), QRect(0, 405, 490, 19)},
      {"status bar panels", panels.size(), 2},
      {"panel width", panels.value(0) ? panels[0]->width() : 0, 100},
      {"filter", form.OpenDialog1.Filter, "Text file (*.txt)|*.txt"},
      {"options", static_cast<int>(form.OpenDialog1.Options.size()), 4},
  };
  for (const Setting& setting : settings) {
    EXPECT_EQ(setting.actual, setting.expected) << setting.name;
  }
  EXPECT_TRUE(form.OpenDialog1.Options.contains(Vcl::TOpenOption::ofFileMustExist));
  EXPECT_TRUE(form.OpenDialog1.Options.contains(Vcl::TOpenOption::ofPathMustExist));

  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_TRUE(button->hasFocus()) << "tab order: the text view, then the button";
}

// On the fonts installed here, at the screen scale the test runs at (the test command runs it
// at 1, 1.5 and 2).
TEST_F(WindowTest, TheCaptionAndTheStatusTextsFitTheirPlaces) {
  QPushButton* button = form.Button1.Widget();
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect inside =
      button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), inside.width())
      << "in " << QFontInfo(button->font()).family().toStdString() << " "
      << button->font().pointSizeF() << " pt";

  form.ConvertFile(QString::fromStdString(zqv::test::ExamplePath("sample_report.txt")));
  for (const QLabel* panel : form.StatusBar1.Widget()->findChildren<QLabel*>()) {
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
        << panel->text().toStdString();
  }
}

TEST_F(WindowTest, OpenButtonConvertsThePickedReport) {
  const std::string report = zqv::test::ExamplePath("sample_report.txt");
  QStringList nameFilters;
  PickInFileDialog(report, &nameFilters);
  ClickOpen();
  EXPECT_EQ(nameFilters, QStringList{"Text file (*.txt)"});
  EXPECT_EQ(MemoText(), Expected(zqv::test::ExamplePath("sample_report.expected.txt")));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "sample_report.txt");
  EXPECT_EQ(form.Memo1.Lines.Items().Count(), 63u);
}

TEST_F(WindowTest, EnterOnTheButtonAndCtrlOAnywhereOpenTheDialog) {
  const auto opensTheDialog = [this](QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(form.Window());
    focus->setFocus();
    bool opened = false;
    OnNextModal<QFileDialog>([&opened](QFileDialog* dialog) {
      opened = true;
      dialog->reject();
    });
    QTest::keyClick(focus, key, modifiers);
    return QTest::qWaitFor([&opened] { return opened; }, 3000);
  };
  EXPECT_TRUE(opensTheDialog(form.Button1.Widget(), Qt::Key_Return, Qt::NoModifier)) << "Enter";
  EXPECT_TRUE(opensTheDialog(form.Memo1.Widget(), Qt::Key_O, Qt::ControlModifier)) << "Ctrl+O";
}

TEST_F(WindowTest, TheDialogStartsInTheFolderOfTheLastReportOpened) {
  const auto startFolder = [this] {
    QString folder;
    OnNextModal<QFileDialog>([&folder](QFileDialog* dialog) {
      folder = dialog->directory().absolutePath();
      dialog->reject();
    });
    ClickOpen();
    return folder;
  };
  // With none remembered: the documents folder, or home where there is none.
  QSettings("zqv2grid", "zqv2grid").remove("lastReportFolder");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(startFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());

  const zqv::test::TempFile dropped(
      zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt")));
  form.DropFiles({QString::fromStdString(dropped.Path())});
  const QString droppedFolder = QFileInfo(QString::fromStdString(dropped.Path())).absolutePath();
  EXPECT_EQ(startFolder(), droppedFolder);
  // Remembered across runs, in the user's settings.
  EXPECT_EQ(QSettings("zqv2grid", "zqv2grid").value("lastReportFolder").toString(), droppedFolder);

  const QString examples =
      QFileInfo(QString::fromStdString(zqv::test::ExamplePath("sample_report.txt"))).absolutePath();
  PickInFileDialog(zqv::test::ExamplePath("sample_report.txt"));
  ClickOpen();
  EXPECT_EQ(startFolder(), examples);
}

// At the designed place where the form fits there; otherwise moved just enough to be on the
// screen's available area, keeping its size.
TEST_F(WindowTest, TheFormIsOnTheScreenAtAnyScale) {
  QWidget* window = form.Window();
  const QRect available = window->screen()->availableGeometry();
  const QSize outer(498, 458);
  EXPECT_EQ(window->size() + QSize(8, 34), outer) << "its size is kept";
  const auto expected = [](int designed, int first, int room, int length) {
    return designed + length <= first + room ? designed : std::max(first, first + room - length);
  };
  EXPECT_EQ(window->pos(),
            QPoint(expected(260, available.left(), available.width(), outer.width()),
                   expected(145, available.top(), available.height(), outer.height())))
      << "on a screen of " << available.width() << "x" << available.height();
}

// The open and save dialogs list the folder in detail, every column whole; on a screen too
// narrow for that, the names and sizes, the name taking at least half of the list.
TEST_F(WindowTest, TheDialogsShowTheirColumnsWhole) {
  const bool narrow = form.Window()->screen()->availableGeometry().width() < 760;
  PickInFileDialog(zqv::test::ExamplePath("sample_report.txt"));  // a folder with files
  ClickOpen();
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"open", [this] { ClickOpen(); }},
      {"save", [this] { form.SaveResultAsItem->trigger(); }},
  };
  for (const auto& [name, open] : dialogs) {
    int listWidth = 0;
    int columnsWidth = 0;
    int nameWidth = 0;
    std::vector<std::pair<int, int>> shownAndNeeded;  // size, type and date (or size alone)
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
      auto* list = dialog->findChild<QTreeView*>("treeView");
      if (list != nullptr && list->isVisible()) {
        EXPECT_TRUE(QTest::qWaitFor(
            [list] { return list->model()->rowCount(list->rootIndex()) > 0; }, 2000));
        QCoreApplication::processEvents();
        listWidth = list->viewport()->width();
        columnsWidth = list->header()->length();
        nameWidth = list->header()->sectionSize(0);
        for (int column = 1; column <= (narrow ? 1 : 3); ++column) {
          shownAndNeeded.emplace_back(
              list->header()->sectionSize(column),
              static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column));
        }
      }
      dialog->reject();
    });
    open();
    EXPECT_GT(columnsWidth, 0) << name << ": the detailed list is shown";
    EXPECT_LE(columnsWidth, listWidth) << name << ": name, size, type and date fit";
    for (const auto& [shown, needed] : shownAndNeeded) {
      EXPECT_GE(shown, needed) << name << ": a column shown whole";
    }
    EXPECT_EQ(shownAndNeeded.size(), narrow ? 1u : 3u) << name;
    if (narrow) {
      EXPECT_GE(nameWidth * 2, listWidth) << name << ": the names come first";
    }
  }
}

// The dialogs tell a file's type by its name, never by reading it: a file that never answers a
// read would hang them, and they gather every file of the folder, shown or not. A file whose
// name has no extension is of no known type, whatever its first bytes say (a PNG image's here).
TEST_F(WindowTest, TheDialogsTellATypeByTheNameAlone) {
  const zqv::test::ScratchFolder folder;
  const QString image =
      QString::fromStdString(folder.Add("image", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)));
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"open", [this] { ClickOpen(); }},
      {"save", [this] { form.SaveResultAsItem->trigger(); }},
  };
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  for (const auto& [name, open] : dialogs) {
    QString type;
    OnNextModal<QFileDialog>([&type, &image](QFileDialog* dialog) {
      type = dialog->iconProvider()->type(QFileInfo(image));
      dialog->reject();
    });
    open();
    EXPECT_EQ(type, QMimeDatabase().mimeTypeForName("application/octet-stream").comment()) << name;
  }
}

TEST_F(WindowTest, CancellingTheDialogChangesNothing) {
  PickInFileDialog(zqv::test::ExamplePath("sample_report.txt"));
  ClickOpen();
  const QString before = MemoText();
  CancelFileDialog();
  ClickOpen();
  EXPECT_EQ(MemoText(), before);
}

TEST_F(WindowTest, AMalformedReportShowsTheErrorAndLeavesTheCleanedReport) {
  ErrorBox box;
  CatchErrorBox(box);
  PickInFileDialog(zqv::test::FixturePath("malformed_report.txt"));
  ClickOpen();
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.text, "'HA' is not a valid integer value.");
  EXPECT_EQ(box.details, "In malformed_report.txt, line 7:\nHARD STANDING");
  EXPECT_EQ(box.caption, Vcl::Application->Title());
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  // Where it broke: the line selected in the cleaned report, its number in the report shown.
  EXPECT_EQ(form.Memo1.Widget()->SelectedText(), "HARD STANDING");
  EXPECT_EQ(MemoText(),
            "INSURANCE INDEX\nDetermined index(es): +3\nHARD STANDING 16 versus T up\n"
            "HARD STANDING\nDetermined index(es): 0");
  EXPECT_EQ(form.StatusBar1.PanelText(1), "malformed_report.txt: line 7");

  // The window goes on: the next report converts.
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(MemoText(), Expected(zqv::test::ExamplePath("sample_report.expected.txt")));
}

// A report's long name does not widen the window nor push its warnings count out of the status
// bar: the panel keeps within the bar, and draws the name's middle left out, the count whole.
TEST_F(WindowTest, ALongReportNameLeavesTheWarningsCountInTheStatusBar) {
  const zqv::test::ScratchFolder folder;
  const std::string name = std::string(150, 'n').append(".txt");
  const std::string report =
      folder.Add(name, zqv::test::ReadBytes(zqv::test::FixturePath("warned_report.txt")));
  const int width = form.Window()->width();
  ConvertThroughWindow(report);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Window()->width(), width) << "the window keeps its width";
  QWidget* panel = nullptr;
  for (QLabel* label : form.Window()->findChildren<QLabel*>()) {
    if (label->text().endsWith("; 2 warnings")) panel = label;
  }
  ASSERT_NE(panel, nullptr);
  const QWidget* bar = panel->parentWidget();
  EXPECT_LE(panel->geometry().right(), bar->rect().right()) << "the panel within the bar";
  // The count is drawn: the same name with another count looks otherwise.
  const QImage two = panel->grab().toImage();
  form.StatusBar1.SetPanelText(1, QString::fromStdString(name) + "; 3 warnings");
  EXPECT_NE(panel->grab().toImage(), two) << "the count is cut off";
}

TEST_F(WindowTest, TheErrorBoxQuotesALongLineShortened) {
  // Appended: GCC 12 warns falsely about operator+ on a literal and a string here.
  const std::string header = std::string("HARD STANDING 16 versus X up ").append(100, '=');
  const zqv::test::TempFile report(std::string("\n").append(header).append("\n"), "long.txt");
  ErrorBox box;
  CatchErrorBox(box);
  ConvertThroughWindow(report.Path());
  EXPECT_EQ(box.text, "'X' is not a valid integer value.");
  EXPECT_EQ(box.details,
            "In long.txt, line 2:\n" + QString::fromStdString(header.substr(0, 80)) + "...");
}

TEST_F(WindowTest, TheBusyCursorShowsWhileAReportIsConvertedAndGoesBeforeTheErrorBox) {
  std::optional<Qt::CursorShape> whileWorking;
  const QObject test;  // a timer left over when the test ends goes with it
  // Looked for on every turn of the event loop, as the window repaints before the work.
  zqv::test::WhenReady(
      &test, [] { return QApplication::overrideCursor() != nullptr; },
      [&whileWorking] { whileWorking = QApplication::overrideCursor()->shape(); }, {}, 10000, 0);
  bool cursorAtTheBox = true;
  OnNextModal<QMessageBox>([&cursorAtTheBox](QMessageBox* box) {
    cursorAtTheBox = QApplication::overrideCursor() != nullptr;
    box->button(QMessageBox::Ok)->click();
  });
  ConvertThroughWindow(zqv::test::FixturePath("malformed_report.txt"));
  EXPECT_EQ(whileWorking, Qt::WaitCursor);
  EXPECT_FALSE(cursorAtTheBox) << "restored before the error box shows";
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored after a success";
}

TEST_F(WindowTest, ReportsThatCannotBeLoadedLeaveTheMemoEmpty) {
  const zqv::test::TempFile oversized("", "big.txt");
  std::filesystem::resize_file(oversized.Path(), Vcl::kMemoCapacity.bytes + 1);  // sparse: no disk
  const zqv::test::TempFile withNul(std::string("INSURANCE INDEX\n\0", 17), "with-nul.txt");
  const std::string folder = std::filesystem::path(withNul.Path()).parent_path().string();
  const std::string pipe = folder + "/pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::string, QString> cases[] = {
      {oversized.Path(), "Text exceeds memo capacity."},
      {withNul.Path(), QString::fromStdString("Cannot read file \"" + withNul.Path() +
                                              "\". It contains a NUL byte and is not a plain "
                                              "text report.")},
      {folder + "/missing.txt", QString::fromStdString("Cannot open file \"" + folder +
                                                       "/missing.txt\". No such file or "
                                                       "directory.")},
      {pipe, QString::fromStdString("Cannot open file \"" + pipe + "\". Not a regular file.")},
      {folder, QString::fromStdString("Cannot read file \"" + folder + "\". Is a directory.")},
  };
  for (const auto& [path, message] : cases) {
    ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
    ErrorBox box;
    CatchErrorBox(box);
    ConvertThroughWindow(path);
    EXPECT_EQ(box.text, message);
    EXPECT_EQ(box.details, path == oversized.Path() ? "The window opens reports up to 64 MiB; "
                                                      "zqv2grid-cli converts reports of any size."
                                                    : "")
        << path;
    EXPECT_EQ(MemoText(), "") << path;
    EXPECT_EQ(form.StatusBar1.PanelText(1),
              QFileInfo(QString::fromStdString(path)).fileName() +
                  (path == oversized.Path() ? ": too large for the window" : ": cannot be read"));
  }
}

TEST_F(WindowTest, AReportOfExactlyTheCapacityIsConvertedAndNoLarger) {
  constexpr std::size_t kLine = std::size_t{1} << 20;  // a line and its break
  std::string report;
  report.reserve(Vcl::kMemoCapacity.bytes + 1);
  while (report.size() < Vcl::kMemoCapacity.bytes) report.append(kLine - 1, 'x').push_back('\n');
  ASSERT_EQ(report.size(), Vcl::kMemoCapacity.bytes);
  {
    const zqv::test::TempFile exact(report, "exact.txt");
    ConvertThroughWindow(exact.Path());
    // Lines of x's hold no entry, which the status bar says.
    EXPECT_EQ(form.StatusBar1.PanelText(1), "exact.txt; 1 warning") << "converted";
  }
  report.push_back('x');
  const zqv::test::TempFile larger(report, "larger.txt");
  ErrorBox box;
  CatchErrorBox(box);
  ConvertThroughWindow(larger.Path());
  EXPECT_EQ(box.text, "Text exceeds memo capacity.");
}

TEST_F(WindowTest, OfReportsDroppedOntoTheWindowTheFirstIsConverted) {
  const QUrl sample =
      QUrl::fromLocalFile(QString::fromStdString(zqv::test::ExamplePath("sample_report.txt")));
  const QUrl malformed =
      QUrl::fromLocalFile(QString::fromStdString(zqv::test::FixturePath("malformed_report.txt")));
  const std::pair<QList<QUrl>, QString> cases[] = {
      {{sample}, "sample_report.txt"},
      {{sample, malformed, malformed}, "sample_report.txt; 2 other files left out"},
  };
  for (const auto& [urls, status] : cases) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Window(), &drop);
    EXPECT_EQ(MemoText(), Expected(zqv::test::ExamplePath("sample_report.expected.txt")));
    EXPECT_EQ(form.StatusBar1.PanelText(1), status);
  }
}

TEST_F(WindowTest, OfReportsNamedOnTheCommandLineTheFirstIsConverted) {
  const QString sample = QString::fromStdString(zqv::test::ExamplePath("sample_report.txt"));
  ReadCommandLine({"zqv2grid", sample, sample, sample}, form);
  QCoreApplication::processEvents();
  EXPECT_EQ(MemoText(), Expected(zqv::test::ExamplePath("sample_report.expected.txt")));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "sample_report.txt; 2 other files left out");
}

// Until a report is shown the empty text view says what it is for.
TEST_F(WindowTest, TheEmptyViewSaysWhatShowsThere) {
  Vcl::LineView* memo = form.Memo1.Widget();
  QCoreApplication::processEvents();
  const QImage shown = memo->viewport()->grab().toImage();
  const QRgb base = memo->palette().color(QPalette::Base).rgb();
  int drawn = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) drawn += shown.pixel(x, y) != base;
  }
  EXPECT_GT(drawn, 500) << "the hint's text is drawn";
}

// The Menu key and Shift+F10 open the context menu at the caret, wherever the mouse pointer is.
TEST_F(WindowTest, TheKeyboardOpensTheContextMenuAtTheCaret) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  Vcl::LineView* memo = form.Memo1.Widget();
  memo->setFocus();
  for (int down = 0; down < 5; ++down) QTest::keyClick(memo, Qt::Key_Down);
  QTest::keyClick(memo, Qt::Key_End);
  const QPoint caret =
      memo->viewport()->mapToGlobal(memo->CharacterRect(memo->Caret()).bottomLeft());
  QCursor::setPos(form.Window()->mapToGlobal(QPoint(480, 10)));
  // The window system turns the Menu key into a keyboard context menu event, sent to the view
  // or to its viewport; Shift+F10 comes as the key itself.
  const auto menuKeyTo = [](QWidget* widget) {
    return [widget] {
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QCursor::pos());
      QApplication::sendEvent(widget, &menuKey);
    };
  };
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"Menu key to the view", menuKeyTo(memo)},
      {"Menu key to its viewport", menuKeyTo(memo->viewport())},
      {"Shift+F10", [memo] { QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier); }},
  };
  for (const auto& [pressed, pressKey] : presses) {
    QString firstEntry;
    QPoint openedAt;
    const QObject press;  // no menu to close: the timer goes with this press
    zqv::test::WhenReady(&press, OpenMenu, [&] {
      QMenu* menu = OpenMenu();
      firstEntry = menu->actions().value(0)->text();
      openedAt = menu->pos();
      menu->close();
    });
    pressKey();
    EXPECT_FALSE(firstEntry.isEmpty()) << pressed << ": no menu opened";
    EXPECT_EQ(openedAt, caret) << pressed;
  }
}

TEST_F(WindowTest, AReportNamedOnTheCommandLineIsConvertedAtStart) {
  ReadCommandLine({"zqv2grid", QString::fromStdString(zqv::test::ExamplePath("sample_report.txt"))},
                  form);
  QCoreApplication::processEvents();  // the window starts converting once the loop runs
  EXPECT_EQ(MemoText(), Expected(zqv::test::ExamplePath("sample_report.expected.txt")));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "sample_report.txt");
}

struct MenuEntry {
  QString text;
  bool enabled;
  QString shortcut;
  bool operator==(const MenuEntry&) const = default;
};

void PrintTo(const MenuEntry& entry, std::ostream* os) {
  *os << entry.text.toStdString() << (entry.enabled ? " (enabled)" : " (disabled)") << " "
      << entry.shortcut.toStdString();
}

// Opens the text view's context menu as a right click does and reads the entries after its
// usual ones: those after the last separator.
std::vector<MenuEntry> OwnMenuEntries(TForm1& form) {
  std::vector<MenuEntry> entries;
  const QObject opening;  // no menu opened: the timer goes with this call
  zqv::test::WhenReady(&opening, OpenMenu, [&entries] {
    QMenu* menu = OpenMenu();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) {
        entries.clear();
      } else {
        entries.push_back({action->text(), action->isEnabled(), action->shortcut().toString()});
      }
    }
    menu->close();
  });
  emit form.Memo1.Widget()->customContextMenuRequested(QPoint(20, 20));
  return entries;
}

// Each entry with its shortcut; "Convert again" once any report has been opened.
TEST_F(WindowTest, TheResultMenuEntriesAreEnabledOnlyWhileAResultIsShown) {
  const auto entries = [](bool result, bool opened) {
    return std::vector<MenuEntry>{{"Copy as table", result, "Ctrl+Shift+C"},
                                  {"Save result as...", result, "Ctrl+S"},
                                  {"Show chart...", result, ""},
                                  {"Print chart...", result, "Ctrl+P"},
                                  {"Compare with...", result, ""},
                                  {"Warnings...", false, ""},  // the sample has none
                                  {"Convert again", opened, "F5"}};
  };
  EXPECT_EQ(OwnMenuEntries(form), entries(false, false)) << "nothing converted yet";
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(OwnMenuEntries(form), entries(true, true)) << "a result shown";
  ErrorBox box;
  CatchErrorBox(box);
  ConvertThroughWindow(zqv::test::FixturePath("malformed_report.txt"));
  EXPECT_EQ(OwnMenuEntries(form), entries(false, true)) << "a failed report shown";
}

// A report that converts but loses entries: the status bar counts the warnings, and
// "Warnings..." lists them, a line each, to copy.
TEST_F(WindowTest, WarningsAreCountedAndListed) {
  ConvertThroughWindow(zqv::test::FixturePath("warned_report.txt"));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "warned_report.txt; 2 warnings");
  const std::vector<MenuEntry> entries = OwnMenuEntries(form);
  EXPECT_TRUE(entries.at(entries.size() - 2) == (MenuEntry{"Warnings...", true, ""}));
  form.WarningsClick();
  QCoreApplication::processEvents();
  auto* dialog = form.Window()->findChild<WarningsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Zqv2Grid warnings: warned_report.txt");
  const QStringList lines = dialog->List()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("Line 3: this looks like a header but is none"))
      << lines[0].toStdString();
  EXPECT_TRUE(
      lines[1].startsWith("Line 5, INSURANCE INDEX: this entry is given again (first on line 1)"))
      << lines[1].toStdString();
  // The arrow keys move a caret through the list, as a screen reader reads it.
  dialog->List()->setFocus();
  QTest::keyClick(dialog->List(), Qt::Key_Down);
  EXPECT_GT(dialog->List()->textCursor().position(), 0) << "Down moves the caret";
  QPushButton* copy = nullptr;
  for (auto* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == "&Copy") copy = button;
  }
  ASSERT_NE(copy, nullptr);
  QGuiApplication::clipboard()->clear();
  copy->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->List()->toPlainText());
  dialog->close();

  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "sample_report.txt") << "a clean report: no count";
}

// A failure that a finding explains: the error box adds it below the line it quotes.
TEST_F(WindowTest, TheErrorBoxAddsTheNoteThatExplainsAFailure) {
  ErrorBox box;
  CatchErrorBox(box);
  ConvertThroughWindow(zqv::test::FixturePath("misspelled_header_report.txt"));
  EXPECT_EQ(box.text, "Range check error.");
  EXPECT_EQ(box.details,
            "In misspelled_header_report.txt, line 3:\nHARD STANDING 14 versus 6 up\n\n"
            "Line 5: this looks like a header but is none (\"HARD STANDNG 14 versus 7 up\"); it "
            "was read as the surrender line of the header on line 3");
}

// A report an editor saved as UTF-8 is read so in the window: its warnings quote an en dash as
// one, and so does the error box the line it failed on.
TEST_F(WindowTest, AUtf8ReportIsQuotedAsUtf8) {
  const zqv::test::ScratchFolder folder;
  const std::string report =
      "INSURANCE INDEX\nDetermined index(es): \xE2\x80\x93"
      "1\n";
  ConvertThroughWindow(folder.Add("dash.txt", report));
  form.WarningsClick();
  QCoreApplication::processEvents();
  auto* dialog = form.Window()->findChild<WarningsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(
      dialog->List()->toPlainText().startsWith(u"Line 2, INSURANCE INDEX: this value, \"\u2013"
                                               "1\", holds an en dash (U+2013)"))
      << dialog->List()->toPlainText().toStdString();
  dialog->close();

  ErrorBox box;
  CatchErrorBox(box);
  ConvertThroughWindow(
      folder.Add("broken.txt", report + "HARD STANDING 16 versus \xE2\x80\x93 up\n"));
  EXPECT_TRUE(box.details.contains(u"line 3:\nHARD STANDING 16 versus \u2013 up"))
      << box.details.toStdString();
}

TEST_F(WindowTest, CopyAsTablePutsTheTabSeparatedResultOnTheClipboard) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  form.CopyAsTableItem->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.expected.tsv")));
}

// A confirmation shown again within its while still gives back what the panel showed before;
// what the window has set meanwhile (a new report's name) is never replaced by an older text.
TEST_F(WindowTest, AConfirmationGivesThePanelBackAfterItsWhile) {
  Vcl::TStatusBar& bar = form.StatusBar1;
  bar.SetPanelText(1, "a.txt");
  bar.ShowForAWhile(1, "Copied");
  bar.ShowForAWhile(1, "Saved a-tables.tsv");
  bar.EndTheWhile();
  EXPECT_EQ(bar.PanelText(1), "a.txt");
  bar.ShowForAWhile(1, "Copied");
  bar.SetPanelText(1, "b.txt");
  bar.ShowForAWhile(1, "Copied");
  bar.EndTheWhile();
  EXPECT_EQ(bar.PanelText(1), "b.txt");
  bar.ShowForAWhile(1, "Copied");
  bar.SetPanelText(1, "c.txt");
  bar.EndTheWhile();
  EXPECT_EQ(bar.PanelText(1), "c.txt");
  EXPECT_FALSE(bar.WhileTimer().isActive());
}

// Before any report is shown, a shortcut that can do nothing yet says so in the status bar; a
// copy with Ctrl+C is confirmed there as the menu's copies are.
TEST_F(WindowTest, ShortcutsSayWhyTheyDoNothingAndCtrlCIsConfirmed) {
  QWidget* memo = form.Memo1.Widget();
  const std::pair<QKeyCombination, QString> keys[] = {
      {Qt::ControlModifier | Qt::Key_S, "Save result as: open a report first (Ctrl+O)"},
      {Qt::ControlModifier | Qt::Key_P, "Print chart: open a report first (Ctrl+O)"},
      {QKeyCombination(Qt::Key_F5), "Convert again: open a report first (Ctrl+O)"},
  };
  for (const auto& [key, message] : keys) {
    QTest::keyClick(memo, key.key(), key.keyboardModifiers());
    EXPECT_EQ(form.StatusBar1.PanelText(1), message);
    form.StatusBar1.EndTheWhile();
  }
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  // The view shows the result's lines once control is back in the event loop.
  QTRY_VERIFY(form.Memo1.Widget()->LineCount() > 0);
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(form.StatusBar1.PanelText(1), "Copied");
  EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
  form.StatusBar1.EndTheWhile();
}

// The window's shortcuts work from the text view, and what they do is confirmed in the status
// bar for a few seconds; F5 converts the report again as it now is on the disk.
TEST_F(WindowTest, ShortcutsCopyAndConvertAgainConfirmedInTheStatusBar) {
  const zqv::test::ScratchFolder folder;
  const std::string report =
      folder.Add("report.txt", zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt")));
  ConvertThroughWindow(report);
  QWidget* memo = form.Memo1.Widget();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.expected.tsv")));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "Copied");
  EXPECT_TRUE(form.StatusBar1.WhileTimer().isActive());
  EXPECT_EQ(form.StatusBar1.WhileTimer().interval(), 3000);
  form.StatusBar1.EndTheWhile();
  EXPECT_EQ(form.StatusBar1.PanelText(1), "report.txt") << "then the report's name again";

  folder.Add("report.txt", "INSURANCE INDEX\n+5\n");
  QTest::keyClick(memo, Qt::Key_F5);
  EXPECT_NE(form.Tables.InsuranceIndex.Cell(1, 1).find("+5"), std::string::npos)
      << "the report as it is now: " << form.Tables.InsuranceIndex.Cell(1, 1);
}

TEST_F(WindowTest, SaveResultAsWritesTheFormatOfTheChosenFileType) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  const zqv::test::TempFile marker("", "marker");
  const std::string folder = std::filesystem::path(marker.Path()).parent_path().string();
  QStringList types;
  OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
    types = dialog->nameFilters();
    dialog->selectNameFilter(types.value(3));  // JSON
    auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(fileName, nullptr);
    fileName->setText(QString::fromStdString(folder + "/saved"));
    QTest::keyClick(fileName, Qt::Key_Return);
  });
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(types, (QStringList{"Result text (*.txt)", "Tab-separated values (*.tsv)",
                                "Comma-separated values (*.csv)", "JSON (*.json)",
                                "Colour chart (*.html)", "Excel workbook (*.xlsx)"}));
  EXPECT_EQ(zqv::test::ReadBytes(folder + "/saved.json"),
            zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.expected.json")));
  EXPECT_EQ(form.StatusBar1.PanelText(1), "Saved saved.json") << "confirmed for a while";
}

// What the save dialog showed, and how it was answered.
struct SaveDialogTurn {
  QString folder, name, type;  // as the dialog came up
  QString question;            // the dialog's "replace?" question, if it asked one
};

// Answers the next save dialog: the file name typed as a user would, with a type chosen
// (counted from 0; none to keep the one shown), and Return; a "replace?" question is answered
// as `replace` says. The dialog is cancelled if it is still open afterwards.
void AnswerSaveDialog(SaveDialogTurn& turn, const QString& name, std::optional<int> type,
                      bool replace = false) {
  OnNextModal<QFileDialog>([&turn, name, type, replace](QFileDialog* dialog) {
    auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(fileName, nullptr);
    turn.folder = dialog->directory().absolutePath();
    turn.name = fileName->text();
    turn.type = dialog->selectedNameFilter();
    if (type) dialog->selectNameFilter(dialog->nameFilters().value(*type));
    fileName->setText(name);
    // The question, where one is asked, awaited while the dialog lives (none is asked for a
    // new name): its answer clicked.
    const auto answer = [replace]() -> QAbstractButton* {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box != nullptr ? box->button(replace ? QMessageBox::Yes : QMessageBox::No) : nullptr;
    };
    zqv::test::WhenReady(
        dialog, [answer] { return answer() != nullptr; },
        [&turn, answer] {
          turn.question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
          answer()->click();
        },
        {}, 60000);
    QTest::keyClick(fileName, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
}

TEST_F(WindowTest, SavingSuggestsTheReportsNameAndAsksBeforeReplacing) {
  const zqv::test::TempFile report(
      zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt")), "myreport.txt");
  const QString folder = QFileInfo(QString::fromStdString(report.Path())).absolutePath();
  QSettings("zqv2grid", "zqv2grid").remove("lastSaveFolder");
  ConvertThroughWindow(report.Path());
  const QString earlier = folder + "/earlier.json";
  const std::string earlierText = "an earlier result";
  {
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlierText.c_str());
  }

  // A name without its extension takes the type's, and the dialog asks about that name.
  SaveDialogTurn turn;
  AnswerSaveDialog(turn, "earlier", 3);
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(turn.folder, folder) << "the report's folder";
  EXPECT_EQ(turn.name, "myreport-tables.txt");
  EXPECT_EQ(turn.type, "Result text (*.txt)");
  EXPECT_TRUE(turn.question.contains("earlier.json")) << turn.question.toStdString();
  EXPECT_EQ(zqv::test::ReadBytes(earlier.toStdString()), earlierText) << "not replaced";

  // Saved, the folder is remembered for the next save.
  const QString other = QDir(folder).filePath("other");
  ASSERT_TRUE(QDir().mkpath(other));
  AnswerSaveDialog(turn, other + "/mine", 1);
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(zqv::test::ReadBytes((other + "/mine.tsv").toStdString()),
            zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.expected.tsv")));
  AnswerSaveDialog(turn, "", std::nullopt);
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(turn.folder, other);
}

// The report shown is never written over: the dialog refuses it before it asks to replace a
// file, and stays open for another name.
TEST_F(WindowTest, SavingOntoTheReportShownIsRefused) {
  const std::string reportText = zqv::test::ReadBytes(zqv::test::ExamplePath("sample_report.txt"));
  const zqv::test::TempFile report(reportText, "myreport.txt");
  ConvertThroughWindow(report.Path());
  const QString path = QFileInfo(QString::fromStdString(report.Path())).absoluteFilePath();
  SaveDialogTurn turn;
  ErrorBox box;
  CatchErrorBox(box);
  AnswerSaveDialog(turn, path.chopped(4), 0);
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(box.text,
            "Cannot write file \"" + path + "\". It is the report shown; choose another name.");
  EXPECT_EQ(turn.question, "") << "refused before asking to replace it";
  EXPECT_EQ(zqv::test::ReadBytes(report.Path()), reportText);
}

// A name typed with the extension of another type saves that type: the file's bytes and the
// status bar agree.
TEST_F(WindowTest, ATypedExtensionChoosesTheFormat) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  const zqv::test::TempFile marker("", "marker");
  const QString folder =
      QString::fromStdString(std::filesystem::path(marker.Path()).parent_path().string());
  for (const char* name : {"typed.xlsx", "typed.CSV", "typed.json"}) {
    SaveDialogTurn turn;
    AnswerSaveDialog(turn, folder + "/" + name, 0);  // the type left at "Result text"
    form.SaveResultAsItem->trigger();
    EXPECT_EQ(form.StatusBar1.PanelText(1), QString("Saved ") + name);
    const std::string expected = zqv::test::ExamplePath(
        "sample_report.expected." + QFileInfo(name).suffix().toLower().toStdString());
    EXPECT_EQ(zqv::test::ReadBytes((folder + "/" + name).toStdString()),
              zqv::test::ReadBytes(expected))
        << name;
  }
}

TEST_F(WindowTest, AFailedSaveSaysWhyAndBringsTheDialogBack) {
  ConvertThroughWindow(zqv::test::ExamplePath("sample_report.txt"));
  const zqv::test::TempFile marker("", "marker");
  const std::filesystem::path folder = std::filesystem::path(marker.Path()).parent_path();
  // A link into a folder that is not there: the dialog lets the name through, the write fails.
  std::filesystem::create_symlink(folder / "missing" / "out.json", folder / "out.json");
  SaveDialogTurn second;
  ErrorBox box;
  OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
    auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(fileName, nullptr);
    dialog->selectNameFilter(dialog->nameFilters().value(3));
    fileName->setText(QString::fromStdString((folder / "out").string()));
    CatchErrorBox(box);
    AnswerSaveDialog(second, "", std::nullopt);
    QTest::keyClick(fileName, Qt::Key_Return);
  });
  form.SaveResultAsItem->trigger();
  EXPECT_EQ(box.text,
            QString::fromStdString("Cannot write file \"" + (folder / "out.json").string() +
                                   "\". No such file or directory."))
      << "named with its folder";
  EXPECT_EQ(second.name, "out.json");
  EXPECT_EQ(second.type, "JSON (*.json)");
  EXPECT_EQ(second.folder, QString::fromStdString(folder.string()));
}

TEST(ErrorBoxTest, RunningOutOfMemoryIsShownLikeAnyOtherError) {
  ErrorBox box;
  CatchErrorBox(box);
  Vcl::Application->Dispatch([] { throw std::bad_alloc(); });
  EXPECT_EQ(box.text, "Out of memory.");
}

TEST(ErrorBoxTest, AddsAFullStopWhenTheLastCharacterSortsAfterIt) {
  const std::pair<std::string, QString> cases[] = {
      {"Range check error", "Range check error."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a bracket)", "Ends with a bracket)"},
      {"Ends with a comma,", "Ends with a comma,"},
      {"Ends with a slash/", "Ends with a slash/."},
      {"caf\xE9", QString::fromUtf8("café.")},
  };
  for (const auto& [message, text] : cases) {
    ErrorBox box;
    CatchErrorBox(box);
    Vcl::Application->HandleException(std::runtime_error(message));
    EXPECT_EQ(box.text, text) << message;
  }
}

}  // namespace

TEST(ProgramIconTest, ComesInEveryInstalledSizeWithoutAnSvgRenderer) {
  const QIcon icon = ProgramIcon();
  for (const int size : kIconSizes) {
    const QImage image = icon.pixmap(size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(image.pixelColor(size / 4, size / 2).alpha(), 255) << size << " px: drawn";
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << size << " px: a transparent corner";
  }
}
