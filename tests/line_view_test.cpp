/*
 * Drives a real text view widget with simulated mouse and key events, then checks what it selects,
 * copies, scrolls, paints and tells assistive technologies. Text goes from byte strings into the
 * working lines and from there into the view; what comes back is Unicode, so the expected strings
 * are written or converted as such. Click points and expected pixels are computed from the line
 * metrics of the view's own font, so the tests don't depend on one font's widths. Widgets need a
 * QApplication, which must exist before a test runs. The locale, the caret's flash time and the
 * double-click interval belong to the whole process, so a test that changes one puts it back.
 */
#include "textview/line_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "textview/ansi_text.h"
#include "textview/line_metrics.h"

namespace {

// GoogleTest builds a new fixture for each test, so the caret, the selection and the scroll
// position of one test don't reach the next.
class LineViewTest : public testing::Test {
 protected:
  LineViewTest() {
    view.resize(300, 200);
    view.show();
    // The view paints its caret only with the focus, so tests that look at other pixels clear the
    // focus again.
    QApplication::setActiveWindow(&view);
    view.setFocus();
  }

  void Show(std::initializer_list<std::string_view> texts) {
    // The lines are emptied first, so a test may call this repeatedly, each time with a text of
    // its own.
    lines.Clear();
    for (const std::string_view text : texts) lines.Append(text);
    view.ShowLines(lines);
  }

  // The point in the viewport where `column` of the visible line `row` starts.
  QPoint PointOf(int row, std::string_view line, std::size_t column) const {
    const Vcl::LineMetrics metrics(view.font());
    // The text starts 4 pixels from the viewport's left and top edges. Half a row is added to hit
    // the middle of the line: with a line height of 16, row 2 gives y = 4 + 2.5 * 16 = 44. No
    // scroll offset enters, so `row` counts from the first visible line and the view must not be
    // scrolled sideways.
    return {static_cast<int>(4 + metrics.X(line, column)),
            static_cast<int>(4 + (row + 0.5) * metrics.LineHeight())};
  }

  // Declared before the view, so it is destroyed after it.
  zqv::WorkingLines lines;
  Vcl::LineView view{nullptr};
};

TEST_F(LineViewTest, TheMouseSelectsAcrossLinesAndCtrlCCopiesTheTextAsShown) {
  Show({"HARD STANDING", "\t\"+3\" \x80 end", "last"});
  QWidget* viewport = view.viewport();
  // Column 5 is the S of STANDING, and the release at column 2 of the last line leaves "la"
  // selected there.
  QTest::mousePress(viewport, Qt::LeftButton, {}, PointOf(0, "HARD STANDING", 5));
  QTest::mouseMove(viewport, PointOf(2, "last", 2));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, PointOf(2, "last", 2));
  // The byte 0x80 is the euro sign in Windows-1252; the tab stays a tab and the lines are joined
  // by a line feed.
  EXPECT_EQ(view.SelectedText(), QString::fromUtf8("STANDING\n\t\"+3\" \u20AC end\nla"));

  // Emptied first, so that text left from before can't pass for the copy.
  QApplication::clipboard()->clear();
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), view.SelectedText());

  // Shift+click moves the selection's end, keeping its start.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, PointOf(0, "HARD STANDING", 9));
  // The start stays at column 5 while the end goes from the last line back to column 9 of the
  // first, which leaves columns 5 to 8.
  EXPECT_EQ(view.SelectedText(), "STAN");
}

TEST_F(LineViewTest, TheKeyboardMovesTheCaretAndShiftSelects) {
  Show({"ab", "cde", "f"});
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* selected;  // from the start of the text, where the caret begins
  };
  // The steps build on each other: every key acts on the caret and selection that the one before
  // it left, so their order matters.
  const Step steps[] = {
      {Qt::Key_Right, Qt::ShiftModifier, "a"},
      {Qt::Key_End, Qt::ShiftModifier, "ab"},
      {Qt::Key_Right, Qt::ShiftModifier, "ab\n"},
      {Qt::Key_Down, Qt::ShiftModifier, "ab\ncde\n"},
      {Qt::Key_Down, Qt::ShiftModifier, "ab\ncde\nf"},  // on the last line: to its end
      {Qt::Key_Up, Qt::ShiftModifier, "ab\nc"},         // as far across as it was
      {Qt::Key_Left, Qt::ShiftModifier, "ab\n"},
      {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, ""},
      {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "ab\ncde\nf"},
  };
  for (const Step& step : steps) {
    QTest::keyClick(&view, step.key, step.modifiers);
    EXPECT_EQ(view.SelectedText(), step.selected) << "after key " << step.key;
  }
  QTest::keyClick(&view, Qt::Key_Left);  // no Shift: the selection goes
  EXPECT_FALSE(view.HasSelection());
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.SelectedText(), "ab\ncde\nf");
}

// Ctrl+Right and Ctrl+Left go from value to value, a line's end between lines; with Shift
// they select.
TEST_F(LineViewTest, ControlArrowsMoveByWord) {
  // The stops on the first line are columns 5, 11 and 14: a quoted value goes together with all
  // the spaces after it, be they one or two.
  Show({"\"+3\" \"-1\"  \"H\"", "HARD STANDING"});
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* selected;  // from the start of the text, where the caret begins
  };
  const Qt::KeyboardModifiers select = Qt::ControlModifier | Qt::ShiftModifier;
  const Step steps[] = {
      {Qt::Key_Right, select, "\"+3\" "},
      {Qt::Key_Right, select, "\"+3\" \"-1\"  "},
      {Qt::Key_Right, select, "\"+3\" \"-1\"  \"H\""},  // the line's end
      {Qt::Key_Right, select, "\"+3\" \"-1\"  \"H\"\n"},
      {Qt::Key_Right, select, "\"+3\" \"-1\"  \"H\"\nHARD "},
      {Qt::Key_Left, select, "\"+3\" \"-1\"  \"H\"\n"},
      {Qt::Key_Left, select, "\"+3\" \"-1\"  \"H\""},
      {Qt::Key_Left, select, "\"+3\" \"-1\"  "},
  };
  for (const Step& step : steps) {
    QTest::keyClick(&view, step.key, step.modifiers);
    EXPECT_EQ(view.SelectedText(), step.selected) << "after key " << step.key;
  }
  QTest::keyClick(&view, Qt::Key_Left, Qt::ControlModifier);  // no Shift: the caret moves
  EXPECT_FALSE(view.HasSelection());
}

TEST_F(LineViewTest, ADoubleClickSelectsAWord) {
  // Column 13 is the d of "index"; the word ends before the parenthesis at column 16.
  Show({"Determined index(es): +3"});
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {},
                     PointOf(0, "Determined index(es): +3", 13));
  EXPECT_EQ(view.SelectedText(), "index");
}

// Words are made of what Windows-1252 calls letters and digits, whatever the locale says of
// bytes above 127.
TEST_F(LineViewTest, ADoubleClickSelectsAWordOfAnyWindows1252LettersUnderAnyLocale) {
  // Copied into a string, because a later setlocale call may overwrite the text its result points
  // to.
  const std::string previousLocale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  struct Case {
    std::string_view line;
    std::size_t column;
    std::string_view word;
  };
  // The clicked columns are the middle, the start and the end of the expected words. In the last
  // case the literal is split before the 1, which the hex escape would otherwise take in as a
  // further digit.
  const Case cases[] = {
      {"x \x8A\x9C\xB5z y", 3, "\x8A\x9C\xB5z"},  // Š, œ and µ are letters
      {"ab\xD7x", 0, "ab"},                       // × is not
      {"- \xC0\xFF"
       "1 -",
       3,
       "\xC0\xFF"
       "1"},  // nor are spaces and hyphens
  };
  for (const Case& c : cases) {
    Show({c.line});
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, PointOf(0, c.line, c.column));
    // EXPECT rather than ASSERT: after a failure the test still has to reach the line that
    // restores the locale.
    EXPECT_EQ(view.SelectedText(), Vcl::FromAnsi(c.word)) << c.line;
  }
  std::setlocale(LC_CTYPE, previousLocale.c_str());
}

// How many pixels of the row through the middle of line 0 are drawn in the text's colour.
int TextPixelsInFirstLine(const Vcl::LineView& view) {
  // Grabbing paints the viewport anew, so the count shows its state at this moment. Viewport
  // coordinates serve as image coordinates, which needs a device pixel ratio of 1.
  const QImage image = view.viewport()->grab().toImage();
  const Vcl::LineMetrics metrics(view.font());
  const int y = static_cast<int>(4 + metrics.LineHeight() / 2);
  const QRgb text = view.palette().color(QPalette::Text).rgb();
  int count = 0;
  // Only the exact text colour counts, so the blended edge pixels of antialiased glyphs are left
  // out.
  for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == text ? 1 : 0;
  return count;
}

// A style whose text cursors are three pixels wide.
class WideCaretStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    return metric == PM_TextCursorWidth ? 3 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

TEST(LineViewCaretTest, TheCaretIsAsWideAsTheStyleSaysAndBlinksAsThePlatformDoes) {
  const int flashTime = QApplication::cursorFlashTime();
  // A flash time of 0 stops the blinking. It is set before the view exists, so the first count
  // can't fall into a hidden phase.
  QApplication::setCursorFlashTime(0);
  // setStyle doesn't take ownership, so the style is declared before the view and outlives it.
  WideCaretStyle style;
  zqv::WorkingLines lines;
  lines.Append("   ");  // nothing is drawn of spaces: only the caret
  Vcl::LineView view(nullptr);
  view.setStyle(&style);
  view.resize(300, 200);
  view.show();
  QApplication::setActiveWindow(&view);
  view.setFocus();
  view.ShowLines(lines);
  EXPECT_EQ(TextPixelsInFirstLine(view), 3);

  QApplication::setCursorFlashTime(100);
  // An empty selection only moves the caret, here to column 1. No events are processed before the
  // next count, so no blink can come between.
  view.Select({0, 1}, {0, 1});
  EXPECT_EQ(TextPixelsInFirstLine(view), 3) << "shown at once where it moved to";
  // qWaitFor runs the event loop while it polls, which lets the blink timer fire. A full cycle
  // lasts 100 ms, so 1000 ms leaves ample room for either state to appear.
  EXPECT_TRUE(QTest::qWaitFor([&] { return TextPixelsInFirstLine(view) == 0; }, 1000))
      << "then hidden, blinking";
  EXPECT_TRUE(QTest::qWaitFor([&] { return TextPixelsInFirstLine(view) == 3; }, 1000))
      << "and shown again";
  QApplication::setCursorFlashTime(flashTime);
}

// The columns of the row `y` of the viewport, as painted, where `drawn` holds.
std::vector<int> ColumnsWhere(const Vcl::LineView& view, int y,
                              const std::function<bool(QColor)>& drawn) {
  // Columns are collected from left to right, so the first and last elements are the edges of what
  // was drawn.
  const QImage image = view.viewport()->grab().toImage();
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    if (drawn(image.pixelColor(x, y))) columns.push_back(x);
  }
  return columns;
}

TEST_F(LineViewTest, AnEmptyViewPaintsNothing) {
  // The focus is not cleared here, so a caret painted without any line would count as well.
  Show({});
  const QImage image = view.viewport()->grab().toImage();
  const QRgb base = view.palette().color(QPalette::Base).rgb();
  int painted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) painted += image.pixel(x, y) != base ? 1 : 0;
  }
  EXPECT_EQ(painted, 0);
}

TEST_F(LineViewTest, TheSelectionCoversExactlyTheSelectedColumns) {
  const std::string_view line = "          ";  // spaces: nothing drawn but the selection
  Show({line, line});
  view.clearFocus();  // no caret
  const Vcl::LineMetrics metrics(view.font());
  const int top = static_cast<int>(4 + metrics.LineHeight() / 2);
  const QColor highlight = view.palette().color(QPalette::Highlight);
  const auto isHighlight = [&](QColor colour) { return colour == highlight; };
  struct Case {
    std::size_t from, to;
  };
  // A stretch in the middle of the ten columns, then the first column alone and the last alone.
  for (const Case c : {Case{2, 5}, Case{0, 1}, Case{9, 10}}) {
    view.Select({0, c.from}, {0, c.to});
    const std::vector<int> columns = ColumnsWhere(view, top, isHighlight);
    // ASSERT, because front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(columns.empty()) << c.from;
    // Positions may be fractional while pixels are whole, hence the tolerance of one pixel. The
    // last painted column is inside the selection, so one is added to it to get the right edge.
    EXPECT_NEAR(columns.front(), 4 + metrics.X(line, c.from), 1) << c.from;
    EXPECT_NEAR(columns.back() + 1, 4 + metrics.X(line, c.to), 1) << c.to;
    // Without gaps the count equals the span: columns 13 to 26 are 26 - 13 + 1 = 14.
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(columns.back() - columns.front() + 1))
        << "one stretch";
    const int secondLine = static_cast<int>(top + metrics.LineHeight());
    EXPECT_TRUE(ColumnsWhere(view, secondLine, isHighlight).empty()) << "nothing below";
  }
}

TEST_F(LineViewTest, ATabTakesTheTextOnToItsStop) {
  Show({"\tI"});
  view.clearFocus();
  const Vcl::LineMetrics metrics(view.font());
  std::vector<int> ink;
  // All pixel rows of the line are searched, since a single one might miss the letter. Ink is
  // whatever is darker than mid-grey, which takes dark text on a light base for granted.
  for (int row = 0; row < static_cast<int>(metrics.LineHeight()); ++row) {
    for (const int x : ColumnsWhere(view, 4 + row, [](QColor c) { return c.lightness() < 128; })) {
      ink.push_back(x);
    }
  }
  ASSERT_FALSE(ink.empty());
  const int left = *std::min_element(ink.begin(), ink.end());
  EXPECT_GE(left, 4 + 80) << "at the first tab stop";
  // A glyph's ink may begin somewhat to the right of where the glyph itself starts, so the left
  // edge gets a range instead of one value.
  EXPECT_LE(left, 4 + 80 + metrics.After('I', 0)) << "the I itself";
}

// A double click on an index takes it whole with its sign; a third click takes the line.
TEST_F(LineViewTest, ADoubleClickSelectsAQuotedIndexWithItsSign) {
  const std::string_view line = R"("-1" "+3" "-2.5" "Sur" "H" "1.2.3" )";
  Show({line});
  struct Case {
    std::size_t column;
    std::string_view selected;
  };
  // Column 1 is the sign itself and 13 the decimal point of "-2.5". Column 25 is the closing quote
  // after H and still gives H. Column 30 is the 2 of "1.2.3", which has two points and yields just
  // that digit.
  const Case cases[] = {{2, "-1"},   {1, "-1"}, {7, "+3"}, {13, "-2.5"},
                        {19, "Sur"}, {25, "H"}, {30, "2"}};
  // Each double click must not make the next one a triple click: a short interval, waited out.
  const int usualInterval = QApplication::doubleClickInterval();
  QApplication::setDoubleClickInterval(20);
  for (const Case& c : cases) {
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, PointOf(0, line, c.column));
    EXPECT_EQ(view.SelectedText(), QString::fromUtf8(c.selected)) << c.column;
    QTest::qWait(QApplication::doubleClickInterval() + 10);
  }
  // Restored before the triple click, whose third click must fall within the interval.
  QApplication::setDoubleClickInterval(usualInterval);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, PointOf(0, line, 7));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOf(0, line, 7));
  // The whole line is taken, including the space at its end.
  EXPECT_EQ(view.SelectedText(), QString::fromUtf8(line)) << "a triple click";
}

TEST_F(LineViewTest, SelectingALineScrollsItIntoView) {
  std::vector<std::string> texts;
  for (int i = 0; i < 10000; ++i) texts.push_back("line " + std::to_string(i));
  lines.Clear();
  for (const std::string& text : texts) lines.Append(text);
  view.ShowLines(lines);
  view.SelectLine(7000);
  EXPECT_EQ(view.SelectedText(), "line 7000");
  const auto rows = static_cast<std::size_t>(view.verticalScrollBar()->pageStep());
  // The vertical scroll bar counts lines, not pixels: with 12 rows in a page the first visible
  // line is 7000 - 6 = 6994.
  EXPECT_EQ(view.FirstVisibleLine(), 7000 - rows / 2) << "in the middle of the view";
  // At its maximum the scroll bar shows exactly the last page: 9988 + 12 = 10000 for pages of 12
  // rows.
  EXPECT_EQ(view.verticalScrollBar()->maximum() + view.verticalScrollBar()->pageStep(), 10000);
}

TEST_F(LineViewTest, AVeryLongLineScrollsSidewaysToItsEnd) {
  const std::string longLine(2'000'000, 'x');
  Show({"short", longLine});
  const Vcl::LineMetrics metrics(view.font());
  QScrollBar* sideways = view.horizontalScrollBar();
  // Sideways the scroll bar counts pixels, and its range has to cover the full width of the
  // longest line.
  EXPECT_GE(sideways->maximum() + sideways->pageStep(), metrics.Width(longLine));
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(sideways->value(), sideways->maximum()) << "the caret at the line's end is in view";
  // Selecting back to the line's start covers all its characters and brings the view back to the
  // left edge with the caret.
  QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedText().size(), 2'000'000);
  EXPECT_EQ(sideways->value(), 0);
}

TEST_F(LineViewTest, AssistiveTechnologiesReadTheTextItsSelectionAndTheCaret) {
  Show({"HARD STANDING", "\"+3\" \x80", "last"});
  // Qt owns the returned interface, so it must not be deleted here.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(accessible->state().readOnly);
  EXPECT_TRUE(accessible->state().multiLine);

  // Offsets count the characters of the whole text, a line feed between lines.
  EXPECT_EQ(text->characterCount(), 25);
  // The lines have 13, 6 and 4 characters and start at offsets 0, 14 and 21; with two line feeds
  // that makes 25. The euro sign counts as one.
  EXPECT_EQ(text->text(0, 25), QString::fromUtf8("HARD STANDING\n\"+3\" \u20AC\nlast"));
  EXPECT_EQ(text->text(5, 17), "STANDING\n\"+3");
  // No attributes, in one run over the whole text: a screen reader reads a line to its end.
  int runStart = -1;
  int runEnd = -1;
  EXPECT_EQ(text->attributes(16, &runStart, &runEnd), "");
  EXPECT_EQ(std::pair(runStart, runEnd), std::pair(0, 25));

  view.SelectLine(1);
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  // The second line's offsets without its line feed, which stands at 20.
  EXPECT_EQ(std::pair(start, end), std::pair(14, 20));
  text->setSelection(0, 21, 23);
  EXPECT_EQ(view.SelectedText(), "la");
  EXPECT_EQ(text->cursorPosition(), 23);
  // Accessibility works in screen coordinates, so the viewport's points are mapped to global ones.
  EXPECT_EQ(text->offsetAtPoint(view.viewport()->mapToGlobal(PointOf(2, "last", 2))), 23);
  EXPECT_EQ(text->characterRect(23).left(),
            view.viewport()->mapToGlobal(PointOf(2, "last", 2)).x());
}

TEST(LineMetricsTest, ColumnsAndPositionsAgree) {
  const Vcl::LineMetrics metrics(QApplication::font());
  // No character here has zero width: two columns would then share one position and ColumnAt could
  // not give back both.
  const std::string_view line = "a\tWide W\x80i";
  qreal previous = -1;
  // The loop includes the line's end, which is a column a caret can have but holds no character,
  // hence the check before line[column] is read.
  for (std::size_t column = 0; column <= line.size(); ++column) {
    const qreal x = metrics.X(line, column);
    EXPECT_EQ(metrics.ColumnAt(line, x), column) << column;
    if (column < line.size() && metrics.IsDrawn(line[column])) {
      // The character before ends exactly at x, not after it, so the one that starts there must be
      // found.
      EXPECT_EQ(metrics.FirstEndingAfter(line, x).index, column) << column;
    }
    EXPECT_GE(x, previous) << column;
    previous = x;
  }
  EXPECT_EQ(metrics.X(line, 2), 80) << "a tab goes on to the next tab stop";
  EXPECT_EQ(metrics.Width(line), metrics.X(line, line.size()));
  EXPECT_EQ(metrics.Width("\x01"), 0) << "a control character takes no room";
}

}  // namespace
