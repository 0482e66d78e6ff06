#include "common/widgets/painters/core/small_indicator_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::common::inline widgets {

std::vector<double> curvedCaptionAngles(const std::vector<double>& widths, double radius, double letterSpacing) {
  std::vector<double> angles;
  if (widths.empty() || !(radius > 0)) return angles;
  const double gap = letterSpacing / radius;
  double total = -gap;
  for (const double width : widths) total += width / radius + gap;
  double angle = -total / 2;
  for (const double width : widths) {
    angles.push_back(angle + width / (2 * radius));
    angle += width / radius + gap;
  }
  return angles;
}

ApertureIrisShape apertureIrisShape(double closing, double width, double height) {
  ApertureIrisShape iris;
  iris.centre = {width / 2, height / 2};
  iris.reach = 1.04 * std::hypot(width, height) / 2;
  const double opening = std::max((1 - closing) * iris.reach, 0.001);
  for (int j = 0; j < 6; ++j) {
    const double angle = 0.9 * closing + 0.35 + j * std::numbers::pi / 3;
    iris.corners[static_cast<std::size_t>(j)] = {iris.centre.x + opening * std::cos(angle),
                                                 iris.centre.y + opening * std::sin(angle)};
  }
  iris.shade = std::clamp(closing * 2.5, 0.0, 1.0);
  return iris;
}

PlanePoint apertureBladeEnd(const ApertureIrisShape& iris, PlanePoint corner) {
  const double dx = corner.x - iris.centre.x;
  const double dy = corner.y - iris.centre.y;
  const double length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1;
  const double uy = length > 0 ? dy / length : 0;
  return {iris.centre.x + ux * 1.5 * iris.reach, iris.centre.y + uy * 1.5 * iris.reach};
}

}  // namespace orvane::common::widgets
