#include "ui/features/window_placement.h"

#include <algorithm>
#include <vector>

namespace {

// The part of `kept` that `window` hides, from 0 to 1.
double HiddenShare(const QRect& window, const QRect& kept) {
  const QRect hidden = window.intersected(kept);
  if (hidden.isEmpty() || kept.isEmpty()) return 0;
  return double(hidden.width()) * hidden.height() / (double(kept.width()) * kept.height());
}

// How much a place hides: first the worst-hidden rectangle's share, then all they lose.
struct Cost {
  double worst = 0;
  double total = 0;
  auto operator<=>(const Cost&) const = default;
};

Cost CostOf(const QRect& window, std::span<const QRect> keepVisible) {
  Cost cost;
  for (const QRect& kept : keepVisible) {
    const double share = HiddenShare(window, kept);
    cost.worst = std::max(cost.worst, share);
    cost.total += share;
  }
  return cost;
}

// The places worth trying for a window of `size`: beside each kept rectangle, against the
// screen's edges, and where it was asked to go; each moved wholly onto the screen.
std::vector<QRect> Candidates(const WindowPlacement& placement, QSize size,
                              std::span<const QRect> keepVisible) {
  const QRect& screen = placement.screen;
  std::vector<int> xs{placement.near.x(), screen.left(), screen.right() + 1 - size.width()};
  std::vector<int> ys{placement.near.y(), screen.top(), screen.bottom() + 1 - size.height()};
  for (const QRect& kept : keepVisible) {
    xs.insert(xs.end(), {kept.right() + 1, kept.left() - size.width()});
    ys.insert(ys.end(), {kept.bottom() + 1, kept.top() - size.height()});
  }
  std::vector<QRect> places;
  for (const int x : xs) {
    for (const int y : ys) {
      places.emplace_back(QPoint(std::clamp(x, screen.left(), screen.right() + 1 - size.width()),
                                 std::clamp(y, screen.top(), screen.bottom() + 1 - size.height())),
                          size);
    }
  }
  return places;
}

}  // namespace

QRect PlaceWindow(const WindowPlacement& placement, std::span<const QRect> keepVisible) {
  constexpr double kMostHidden = 0.5;
  constexpr int kStep = 10;
  const QSize largest = placement.wanted.boundedTo(placement.screen.size());
  const QSize smallest = placement.smallest.boundedTo(largest);
  QRect best;
  Cost bestCost{2, 0};
  // What of each kept rectangle is on this screen at all.
  std::vector<QRect> kept;
  for (const QRect& rectangle : keepVisible) kept.push_back(rectangle & placement.screen);
  // The tallest first, then the widest: a chart is read down its tables, and scrolls sideways
  // more easily than a reader does.
  for (int height = largest.height(); height >= smallest.height(); height -= kStep) {
    for (int width = largest.width(); width >= smallest.width(); width -= kStep) {
      for (const QRect& place : Candidates(placement, {width, height}, kept)) {
        const Cost cost = CostOf(place, kept);
        if (cost < bestCost) {
          best = place;
          bestCost = cost;
        }
      }
      if (bestCost.worst <= kMostHidden) return best;
    }
  }
  return best;
}
