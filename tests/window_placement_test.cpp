#include "ui/features/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The main window as it opens (498x458 at 260,145, with its text view at 8,8, 393x393 inside a
// frame of about 30 pixels), on screens of three sizes at scale 1 and 2; the chart wants
// 760x900.
struct Screen {
  const char* name;
  QRect available;
  QRect textView;
  bool roomBeside;  // whether the whole chart fits beside the main window
};

const Screen kScreens[] = {
    {"1920x1080", {0, 0, 1920, 1050}, {268, 183, 393, 393}, true},
    {"1280x1024", {0, 0, 1280, 994}, {268, 183, 393, 393}, false},
    {"1024x600", {0, 0, 1024, 570}, {268, 112, 393, 393}, false},
    {"1280x1024 at scale 2", {0, 0, 640, 497}, {150, 38, 393, 393}, false},
    {"1024x600 at scale 2", {0, 0, 512, 285}, {8, 38, 393, 393}, false},
};

double HiddenShare(const QRect& window, const QRect& kept) {
  const QRect visible = kept & QRect(0, 0, 100000, 100000);
  const QRect hidden = window & visible;
  return hidden.isEmpty() ? 0
                          : double(hidden.width()) * hidden.height() /
                                (double(visible.width()) * visible.height());
}

WindowPlacement ChartOn(const Screen& screen) {
  return {screen.available, {760, 900}, {240, 240}, {screen.textView.right() + 40, 145}};
}

TEST(WindowPlacement, TheChartLeavesTheTextViewAtLeastHalfVisibleOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const std::vector<QRect> kept{screen.textView};
    const QRect chart = PlaceWindow(ChartOn(screen), kept);
    EXPECT_TRUE(screen.available.contains(chart)) << "on the screen";
    EXPECT_LE(HiddenShare(chart, screen.textView & screen.available), 0.5);
    EXPECT_EQ(chart.height(), std::min(900, screen.available.height())) << "as tall as it can";
    if (screen.roomBeside) {
      EXPECT_EQ(chart.size(), QSize(760, 900));
      EXPECT_FALSE(chart.intersects(screen.textView));
    }
  }
}

TEST(WindowPlacement, TheComparisonCoversNeitherTheChartNorTheTextViewBeyondHalf) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const QRect chart = PlaceWindow(ChartOn(screen), std::vector<QRect>{screen.textView});
    const std::vector<QRect> kept{screen.textView, chart};
    const QRect comparison = PlaceWindow(ChartOn(screen), kept);
    EXPECT_TRUE(screen.available.contains(comparison));
    EXPECT_NE(comparison.topLeft(), chart.topLeft()) << "never exactly on top of the chart";
    if (screen.available.width() >= 1280) {
      EXPECT_LE(HiddenShare(comparison, chart), 0.5);
      EXPECT_LE(HiddenShare(comparison, screen.textView), 0.5);
    }
  }
}

TEST(WindowPlacement, ANothingToKeepScreenTakesTheWantedSizeWhereAsked) {
  const WindowPlacement placement{{0, 0, 1920, 1050}, {760, 900}, {240, 240}, {100, 50}};
  EXPECT_EQ(PlaceWindow(placement, {}), QRect(100, 50, 760, 900));
}

}  // namespace
