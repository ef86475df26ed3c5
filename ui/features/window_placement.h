#pragma once

#include <QRect>
#include <QSize>
#include <span>

// Where a window goes on a screen that other windows share: as large as it wants where that
// hides nothing that must stay readable, narrower (its contents scroll) where it would, and
// where the screen is too small for that, where it hides the least.
struct WindowPlacement {
  QRect screen;    // the screen's available area
  QSize wanted;    // the window's size, frame included, where the screen has room
  QSize smallest;  // the narrowest and lowest it may be made
  QPoint near;     // its top-left corner, where nothing decides otherwise
};

// The window's frame rectangle: at most half of each of `keepVisible` hidden where any width
// down to `smallest` allows it, as wide as that allows; otherwise the width and place that hide
// the least of the worst-hidden rectangle.
[[nodiscard]] QRect PlaceWindow(const WindowPlacement& placement,
                                std::span<const QRect> keepVisible);
