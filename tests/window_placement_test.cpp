#include "ui/features/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The main window as it opens (498x458 at 260,145, its client area about 30 pixels below its
// frame's top), on screens of several sizes at scale 1 and 2: its text view at 8,8 (393x393),
// its button at 408,16 (75x25) and its status bar at 0,405 (490x19) in the client area. The
// chart wants its content's width and 900 pixels.
struct Screen {
  const char* name;
  QRect available;
  QPoint client;    // the main window's client area's top-left corner
  bool roomBeside;  // whether the whole chart fits beside the main window
};

const Screen kScreens[] = {
    {"1920x1080", {0, 0, 1920, 1050}, {260, 175}, true},
    {"1280x1024", {0, 0, 1280, 994}, {260, 175}, true},
    {"1024x600", {0, 0, 1024, 570}, {260, 104}, false},
    {"1920x1080 at scale 2", {0, 0, 960, 525}, {260, 175}, false},
    {"1280x1024 at scale 2", {0, 0, 640, 497}, {142, 30}, false},
    {"1024x600 at scale 2", {0, 0, 512, 285}, {0, 30}, false},
};

constexpr QSize kChart(520, 900);

struct MainWindow {
  QRect textView, button, statusBar;
};

MainWindow MainWindowOn(const Screen& screen) {
  const QPoint at = screen.client;
  return {{at + QPoint(8, 8), QSize(393, 393)},
          {at + QPoint(408, 16), QSize(75, 25)},
          {at + QPoint(0, 405), QSize(490, 19)}};
}

// The share of `kept`, as far as it is on the screen, that `windows` hide between them.
double HiddenShare(const QRect& kept, const std::vector<QRect>& windows, const QRect& screen) {
  const QRect visible = kept & screen;
  if (visible.isEmpty()) return 0;
  long hidden = 0;
  for (int x = visible.left(); x <= visible.right(); ++x) {
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
      for (const QRect& window : windows) {
        if (window.contains(x, y)) {
          ++hidden;
          break;
        }
      }
    }
  }
  return double(hidden) / (double(visible.width()) * visible.height());
}

std::vector<KeptArea> MainWindowKept(const MainWindow& main) {
  return {{main.textView, 0.5}, {main.button, 0}, {main.statusBar, 0}};
}

WindowPlacement ChartOn(const Screen& screen) {
  return {screen.available, kChart, {240, 240}, screen.client + QPoint(499, -30)};
}

TEST(WindowPlacement, TheChartLeavesTheMainWindowReadableOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const MainWindow main = MainWindowOn(screen);
    const QRect chart = PlaceWindow(ChartOn(screen), MainWindowKept(main));
    EXPECT_TRUE(screen.available.contains(chart)) << "on the screen";
    EXPECT_LE(HiddenShare(main.textView, {chart}, screen.available), 0.5);
    EXPECT_EQ(HiddenShare(main.button, {chart}, screen.available), 0) << "the button stays";
    EXPECT_EQ(HiddenShare(main.statusBar, {chart}, screen.available), 0) << "the status bar too";
    if (screen.roomBeside) {
      EXPECT_EQ(chart.size(), kChart);
      EXPECT_FALSE(chart.intersects(main.textView));
    }
  }
}

// Opened after the chart, the comparison leaves the main window as readable between them, and
// at least half of the chart where the screen allows it.
TEST(WindowPlacement, TheComparisonLeavesTheMainWindowAndHalfTheChartReadable) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const MainWindow main = MainWindowOn(screen);
    const QRect chart = PlaceWindow(ChartOn(screen), MainWindowKept(main));
    std::vector<KeptArea> kept = MainWindowKept(main);
    kept.push_back({chart, 0.5});
    const std::vector<QRect> covering{chart};
    const QRect comparison = PlaceWindow(ChartOn(screen), kept, covering);
    EXPECT_TRUE(screen.available.contains(comparison));
    EXPECT_NE(comparison.topLeft(), chart.topLeft()) << "never exactly on top of the chart";
    if (screen.available.width() < 960) continue;  // the smallest screens cannot allow it
    EXPECT_LE(HiddenShare(main.textView, {chart, comparison}, screen.available), 0.5);
    EXPECT_EQ(HiddenShare(main.button, {chart, comparison}, screen.available), 0);
    EXPECT_EQ(HiddenShare(main.statusBar, {chart, comparison}, screen.available), 0);
    EXPECT_LE(HiddenShare(chart, {comparison}, screen.available), 0.5);
  }
}

TEST(WindowPlacement, ANothingToKeepScreenTakesTheWantedSizeWhereAsked) {
  const WindowPlacement placement{{0, 0, 1920, 1050}, {760, 900}, {240, 240}, {100, 50}};
  EXPECT_EQ(PlaceWindow(placement, {}), QRect(100, 50, 760, 900));
}

// What other windows already hide counts once: a window may cover again what they cover, but
// not more of the rest than the share allows.
TEST(WindowPlacement, WhatOthersHideCountsOnce) {
  const WindowPlacement placement{{0, 0, 1000, 1000}, {400, 1000}, {100, 100}, {0, 0}};
  const std::vector<KeptArea> kept{{{0, 0, 800, 1000}, 0.5}};
  const std::vector<QRect> covering{{0, 0, 400, 1000}};  // half of it hidden already
  const QRect placed = PlaceWindow(placement, kept, covering);
  EXPECT_EQ(HiddenShare(kept[0].area, {covering[0], placed}, placement.screen), 0.5);
  EXPECT_EQ(placed.size(), QSize(400, 1000)) << "over what is hidden already, or beside";
}

}  // namespace
