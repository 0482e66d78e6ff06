/*
 * Turns a planned shot into the polygons drawn around the camera pin. depthOfFieldRadii works in
 * millimetres and returns metres, with infinity marking a limit that does not exist.
 * depthOfFieldCircles passes those radii through one local adder, which drops the undrawable ones
 * and styles the rest alike, so the circles differ only in id, colour, radius and label.
 */
#include "map/overlays/dof_circles/core/depth_of_field_circles.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/geo/geo_shapes.h"

namespace orvane::map {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Replaces the colour's own alpha; 0.85 gives 217 and 0.05 gives 13. Expects alpha within 0..1.
std::uint32_t withAlpha(std::uint32_t colour, double alpha) {
  return (std::uint32_t(std::lround(alpha * 255)) << 24) | (colour & 0x00FFFFFFu);
}

std::string radiusText(double metres) {
  // Short, locale-free: the map label reads the value only.
  std::string text = std::to_string(metres);
  // The six decimals always end the trim at the point, so "100.000000" becomes "100." and then
  // "100", while "12.500000" becomes "12.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

DepthOfFieldRadii depthOfFieldRadii(const DepthOfFieldShot& shot) {
  const double f = shot.focalMm;
  // Thin-lens hyperfocal distance, mm.
  const double h = f * f / (shot.fNumber * shot.circleOfConfusionMm) + f;
  DepthOfFieldRadii radii;
  radii.hyperfocalM = h / 1000;
  if (!std::isfinite(shot.focusM)) {
    radii.focusM = kInfinity;
    radii.nearM = h / 1000;
    radii.farM = kInfinity;
    return radii;
  }
  const double s = shot.focusM * 1000;
  radii.focusM = shot.focusM;
  radii.nearM = s * (h - f) / (s + h - 2 * f) / 1000;
  // At or beyond the hyperfocal distance the divisor would be zero or negative, hence infinity.
  // With 35 mm at f/8 the hyperfocal distance is about 5.34 m: focus at 3 m gives about 1.92 to
  // 6.80 m, focus at 10 m gives 3.48 m to infinity.
  radii.farM = h - s > 0 ? s * (h - f) / (h - s) / 1000 : kInfinity;
  return radii;
}

std::vector<MapPolygon> depthOfFieldCircles(const common::GeoPoint& pin, const DepthOfFieldShot& shot) {
  const DepthOfFieldRadii radii = depthOfFieldRadii(shot);
  std::vector<MapPolygon> circles;
  const auto add = [&](const char* id, std::uint32_t colour, double radius) {
    if (!std::isfinite(radius) || !(radius > 0)) return;
    MapPolygon circle;
    circle.id = id;
    circle.outerRing = common::makeCirclePolygon(pin, radius);
    circle.strokeColour = withAlpha(colour, 0.85);
    circle.strokeWidth = 2;
    circle.fillColour = withAlpha(colour, 0.05);
    circle.drawingOrder = 6;
    circle.labelPoint = pin;
    circle.labelValue = radiusText(radius);
    circles.push_back(std::move(circle));
  };
  add("dof_far", kDofFarColour, radii.farM);
  add("dof_hyper", kDofHyperColour, radii.hyperfocalM);
  if (std::isfinite(shot.focusM)) add("dof_focus", kDofFocusColour, radii.focusM);
  add("dof_near", kDofNearColour, radii.nearM);
  return circles;
}

}  // namespace orvane::map
