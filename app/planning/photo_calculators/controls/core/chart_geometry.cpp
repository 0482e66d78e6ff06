/*
 * Turns a few numbers and a picture size into points, angles and spans ready for drawing; nothing
 * is painted and no state is kept. The functions do not call one another, so a caller may use them
 * in any order, with coverageUsesSphere telling which of the two panorama layouts applies. Angles
 * of view and sweeps outside the drawable range are pulled into it, while a strip without shots or
 * a frame without size yields nothing to draw.
 */
#include "planning/photo_calculators/controls/core/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {

namespace {
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

AngleOfViewWedge angleOfViewWedge(double width, double height, double angleDeg) {
  // The upper limit keeps the half angle at 85°, short of 90° where the tangent has no finite
  // value. A non-finite angle is drawn as 1°.
  const double a = std::clamp(std::isfinite(angleDeg) ? angleDeg : 1.0, 1.0, 170.0);
  const double h = radians(a / 2);
  const double reach = width - 44;
  const PicturePoint vertex{34, height / 2};
  return {vertex, {vertex.x + reach, vertex.y - reach * std::tan(h)}, {vertex.x + reach, vertex.y + reach * std::tan(h)}, a};
}

bool coverageUsesSphere(bool fullCircle, double sweepDeg) { return fullCircle || sweepDeg >= 359; }

CoverageArc coverageArc(double width, double height, int shots, double sweepDeg, int overlapPercent) {
  CoverageArc arc;
  arc.centre = {width / 2, height - 14};
  arc.radius = 0.74 * height;
  arc.sweepDeg = std::clamp(std::isfinite(sweepDeg) ? sweepDeg : 10.0, 10.0, 350.0);
  arc.startDeg = -90 - arc.sweepDeg / 2;
  const int n = std::clamp(shots, 1, 60);
  const double cell = arc.sweepDeg / n;
  for (int j = 0; j <= n; ++j) arc.boundaryDeg.push_back(arc.startDeg + j * cell);
  if (n >= 2 && overlapPercent > 0) {
    const double p = std::clamp(overlapPercent, 0, 95);
    const double w = cell * (p / 100.0);
    // Each sector straddles an inner boundary, half on either side. Four shots over 180° with 20 %
    // overlap give cells of 45° from -180° and sectors 9° wide, the first starting at -139.5°.
    for (int j = 1; j < n; ++j) arc.overlaps.push_back({arc.startDeg + j * cell - w / 2, w});
  }
  return arc;
}

CoverageSphere coverageSphere(double width, double height, const std::vector<double>& rowElevations) {
  CoverageSphere sphere;
  sphere.centre = {width / 2, height / 2};
  sphere.radius = 0.4 * std::min(width, height);
  for (const double e : rowElevations) {
    const double t = std::abs(std::cos(radians(e))) * sphere.radius;
    const double y = height / 2 - sphere.radius * std::sin(radians(e));
    // The extra pixel keeps a ring 2 px high at ±90°, where its width shrinks to almost nothing.
    const double u = 0.28 * t + 1;
    sphere.rings.push_back({width / 2 - t, y - u, width / 2 + t, y + u});
  }
  return sphere;
}

ShotSegments shotSegments(int count, double width) {
  ShotSegments strip;
  if (count <= 0) return strip;
  if (count > 40) {
    strip.continuous = true;
    return strip;
  }
  const double cell = width / count;
  // Half the gap goes to each side of a cell: 4 shots over 100 px give cells of 25 px, gaps of 3
  // px and a first segment from 1.5 to 23.5. A lone shot fills the strip.
  const double gap = count == 1 ? 0.0 : 0.12 * cell;
  for (int j = 0; j < count; ++j) strip.segments.push_back({j * cell + gap / 2, cell - gap});
  return strip;
}

std::optional<TrackingOverlay> trackingOverlay(const equipment::TrackingOverlayData& data, double width,
                                               double height) {
  if (data.frameWidth <= 0 || data.frameHeight <= 0) return std::nullopt;
  const double sx = width / data.frameWidth;
  const double sy = height / data.frameHeight;
  TrackingOverlay overlay;
  overlay.target = {data.targetX.value_or(data.frameWidth / 2.0) * sx, data.targetY.value_or(data.frameHeight / 2.0) * sy};
  if (!data.starX || !data.starY || !data.starRadius) return overlay;
  TrackedStar star{{*data.starX * sx, *data.starY * sy}, *data.starRadius * sx, data.holding, std::nullopt};
  if (!data.holding) {
    const double dx = overlay.target.x - star.centre.x;
    const double dy = overlay.target.y - star.centre.y;
    const double distance = std::hypot(dx, dy);
    // The threshold also keeps the divisions below away from zero. With 100 px between star and
    // target the shaft is 70 px long.
    if (distance > 28) {
      const double ux = dx / distance;
      const double uy = dy / distance;
      const PicturePoint tip{overlay.target.x - 16 * ux, overlay.target.y - 16 * uy};
      auto head = [&](double turn) {
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        // A turn of 2.6 rad, about 149°, either way points both 7 px barbs back from the tip.
        return PicturePoint{tip.x + 7 * (ux * c - uy * s), tip.y + 7 * (ux * s + uy * c)};
      };
      star.arrow = GuideArrow{{star.centre.x + 14 * ux, star.centre.y + 14 * uy}, tip, head(2.6), head(-2.6)};
    }
  }
  overlay.star = star;
  return overlay;
}

double moonPhaseAngleFrom(double a) {
  // fmod keeps the sign of its dividend: a = 270 gives -90, which the next line lifts to 270.
  double r = std::fmod(180 - a, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0.0 : r;  // a tiny negative remainder rounds up to 360
}

}  // namespace orvane::planning
