#pragma once

#include <QPainterPath>
#include <QRectF>

namespace orvane::platform::ui {

// The radii of a box's four corners, logical pixels.
struct CornerRadii {
  double topLeft = 0;
  double topRight = 0;
  double bottomRight = 0;
  double bottomLeft = 0;

  static constexpr CornerRadii all(double r) { return {r, r, r, r}; }
  static constexpr CornerRadii top(double r) { return {r, r, 0, 0}; }
  static constexpr CornerRadii bottom(double r) { return {0, 0, r, r}; }
  static constexpr CornerRadii left(double r) { return {r, 0, 0, r}; }
  static constexpr CornerRadii right(double r) { return {0, r, r, 0}; }

  bool isZero() const { return topLeft == 0 && topRight == 0 && bottomRight == 0 && bottomLeft == 0; }
  bool operator==(const CornerRadii&) const = default;
};

// The outline of `rect` with these corners (each radius capped at half the
// shorter side).
QPainterPath roundedRectPath(const QRectF& rect, const CornerRadii& radii);

}  // namespace orvane::platform::ui
