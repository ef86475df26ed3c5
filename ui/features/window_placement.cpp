#include "ui/features/window_placement.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

namespace {

// The share of `kept` (0 to 1) that the rectangles `over` hide between them, by inclusion and
// exclusion: the area each hides, less what each two hide both, and so on. They are few (the
// windows open beside the main window, and the one placed).
double HiddenShare(const QRect& kept, std::span<const QRect> over) {
  if (kept.isEmpty()) return 0;
  const unsigned subsets = 1U << over.size();
  double hidden = 0;
  for (unsigned subset = 1; subset < subsets; ++subset) {
    QRect common = kept;
    for (std::size_t i = 0; i < over.size() && !common.isEmpty(); ++i) {
      if ((subset >> i & 1U) != 0) common &= over[i];
    }
    if (common.isEmpty()) continue;
    const double area = double(common.width()) * common.height();
    hidden += std::popcount(subset) % 2 == 1 ? area : -area;
  }
  return hidden / (double(kept.width()) * kept.height());
}

// How much a place hides: first how far the worst kept area is hidden beyond its share, then
// all they lose.
struct Cost {
  double worst = 0;
  double total = 0;
  auto operator<=>(const Cost&) const = default;
};

// A kept area on the screen and what hides it besides the window placed: the other windows,
// not the area's own window.
struct Watched {
  QRect area;
  double mostHidden;
  std::vector<QRect> over;  // the last one the window placed
};

Cost CostOf(const QRect& window, std::vector<Watched>& watched) {
  Cost cost;
  for (Watched& kept : watched) {
    kept.over.back() = window;
    const double share = HiddenShare(kept.area, kept.over);
    cost.worst = std::max(cost.worst, share - kept.mostHidden);
    cost.total += share;
  }
  return cost;
}

// The places worth trying for a window of `size`: beside each kept area, against the screen's
// edges, and where it was asked to go; each moved wholly onto the screen.
std::vector<QRect> Candidates(const WindowPlacement& placement, QSize size,
                              std::span<const Watched> keep) {
  const QRect& screen = placement.screen;
  std::vector<int> xs{placement.near.x(), screen.left(), screen.right() + 1 - size.width()};
  std::vector<int> ys{placement.near.y(), screen.top(), screen.bottom() + 1 - size.height()};
  for (const Watched& kept : keep) {
    const QRect& area = kept.area;
    xs.insert(xs.end(), {area.right() + 1, area.left() - size.width(),
                         area.left() + area.width() / 2 - size.width()});
    ys.insert(ys.end(),
              {area.bottom() + 1, area.top() - size.height(), area.top() + area.height() / 2});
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

// The sizes from `largest` down to `smallest`, the largest area first and of two alike the
// taller: a chart is read down its tables, and scrolls sideways more easily than a reader does.
std::vector<QSize> SizesToTry(QSize smallest, QSize largest) {
  constexpr int kStep = 10;
  std::vector<QSize> sizes;
  for (int height = largest.height(); height >= smallest.height(); height -= kStep) {
    for (int width = largest.width(); width >= smallest.width(); width -= kStep) {
      sizes.emplace_back(width, height);
    }
  }
  std::stable_sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
    return qint64(a.width()) * a.height() > qint64(b.width()) * b.height();
  });
  return sizes;
}

}  // namespace

QRect PlaceWindow(const WindowPlacement& placement, std::span<const KeptArea> keep,
                  std::span<const QRect> coveredBy) {
  const QSize largest = placement.wanted.boundedTo(placement.screen.size());
  const QSize smallest = placement.smallest.boundedTo(largest);
  // What of each kept area is on this screen at all.
  std::vector<Watched> kept;
  for (const KeptArea& area : keep) {
    Watched watched{area.area & placement.screen, area.mostHidden, {}};
    std::copy_if(coveredBy.begin(), coveredBy.end(), std::back_inserter(watched.over),
                 [&](const QRect& window) { return window != area.area; });
    watched.over.emplace_back();
    kept.push_back(std::move(watched));
  }
  QRect best;
  Cost bestCost{2, 0};
  for (const QSize& size : SizesToTry(smallest, largest)) {
    for (const QRect& place : Candidates(placement, size, kept)) {
      const Cost cost = CostOf(place, kept);
      if (cost < bestCost) {
        best = place;
        bestCost = cost;
      }
    }
    if (bestCost.worst <= 0) return best;
  }
  return best;
}
