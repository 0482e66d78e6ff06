#include "common/widgets/painters/core/labelled_path_glyph.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {
namespace {

constexpr double kGlyphGap = 11;
constexpr double kEdgeInset = 9;

// `from` moved 11 px along the direction from `behind` to `from`; (1, 0)
// when the two points nearly coincide.
PlanePoint beyond(PlanePoint behind, PlanePoint from) {
  const double dx = from.x - behind.x;
  const double dy = from.y - behind.y;
  const double length = std::hypot(dx, dy);
  if (length < 0.000001) return {from.x + kGlyphGap, from.y};
  return {from.x + dx / length * kGlyphGap, from.y + dy / length * kGlyphGap};
}

}  // namespace

std::optional<PlanePoint> labelledPathGlyphPosition(const std::vector<std::vector<PlanePoint>>& polylines,
                                                     double width, double height) {
  std::vector<PlanePoint> best;
  double bestSpan = -1;
  for (const std::vector<PlanePoint>& line : polylines) {
    std::vector<PlanePoint> inside;
    for (const PlanePoint& p : line) {
      if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) inside.push_back(p);
    }
    if (inside.size() < 2) continue;
    const double span = std::hypot(inside.back().x - inside.front().x, inside.back().y - inside.front().y);
    if (span > bestSpan) {
      bestSpan = span;
      best = std::move(inside);
    }
  }
  if (best.empty()) return std::nullopt;
  const double left = kEdgeInset;
  const double top = kEdgeInset;
  const double right = width - kEdgeInset;
  const double bottom = height - kEdgeInset;
  const auto within = [&](PlanePoint p) { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; };
  const PlanePoint end = beyond(best[best.size() - 2], best.back());
  if (within(end)) return end;
  const PlanePoint start = beyond(best[1], best.front());
  if (within(start)) return start;
  return PlanePoint{std::clamp(end.x, left, std::max(left, right)), std::clamp(end.y, top, std::max(top, bottom))};
}

}  // namespace orvane::common::widgets
