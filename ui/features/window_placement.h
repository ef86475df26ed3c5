#pragma once

#include <QRect>
#include <QSize>
#include <span>

// Where a window goes on a screen that other windows share: as large as it wants where that
// hides nothing that must stay readable, smaller (its contents scroll) where it would, and
// where the screen is too small for that, where it hides the least.
struct WindowPlacement {
  QRect screen;    // the screen's available area
  QSize wanted;    // the window's size, frame included, where the screen has room
  QSize smallest;  // the narrowest and lowest it may be made
  QPoint near;     // its top-left corner, where nothing decides otherwise
};

// Something on the screen that must stay readable: at most `mostHidden` of it (0 to 1) hidden
// by the window placed and the windows `coveredBy` already (the other open windows, but the
// area's own where it is one of them).
struct KeptArea {
  QRect area;
  double mostHidden;
};

// The window's frame rectangle: tallest, then widest, where every kept area stays within its
// share; otherwise the size and place that overshoot the least.
[[nodiscard]] QRect PlaceWindow(const WindowPlacement& placement, std::span<const KeptArea> keep,
                                std::span<const QRect> coveredBy = {});
