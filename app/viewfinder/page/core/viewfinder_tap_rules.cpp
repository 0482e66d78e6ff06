/*
 * Sorts a tap by two kinds of test: whether it falls inside a drawn label box, and how near it
 * lies to projected scene points. Marker and peak hits of both kinds are built by markerSelection
 * and peakSelection, so a label hit and a nearness hit on the same item carry the same fields.
 * Models go another way: modelLabelPlacement gives the placement that modelLabelScore reads, and
 * pickLabelledModel weighs such scores against the distance to each model's point. Nothing here
 * keeps state; each result depends on the arguments alone.
 */
#include "viewfinder/page/core/viewfinder_tap_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

// labelHitAt cuts these prefixes off a box's id and the selection builders put them back, so a
// selection's labelId equals the id of the box that was hit.
constexpr std::string_view kPeakPrefix = "peak:";
constexpr std::string_view kMarkerPrefix = "marker:";
// How far outside its drawn label a tap still scores (px).
constexpr double kModelLabelReach = 22;

double squaredDistance(common::PlanePoint a, common::PlanePoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The screen point of a scene point, or none when it does not project.
std::optional<common::PlanePoint> projectedPoint(const ViewProjection& projection, double east, double north,
                                                 double up) {
  const std::optional<common::PlanePoint> p = projectWorldPoint(projection, east, north, up);
  // A non-finite coordinate counts as not projected, so labelHitAt falls back to the tap point
  // instead of anchoring a callout at NaN.
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return std::nullopt;
  return p;
}

double shorterSide(ViewportSize viewport) { return std::min(viewport.width, viewport.height); }

}  // namespace

common::PlanePoint turnViewPointToScreen(int quarterTurns, common::PlanePoint point, ViewportSize size) {
  // The remainder keeps the sign of its operand, so 4 is added and the remainder taken again: -1
  // gives -1, then 3, and lands in case 3.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
      return {size.width - point.y, point.x};
    case 2:
      return {size.width - point.x, size.height - point.y};
    case 3:
      return {point.y, size.height - point.x};
    default:
      return point;
  }
}

SceneHandleTap sceneHandleTap(std::optional<common::PlanePoint> handleAnchor, common::PlanePoint tap, bool handleOpen) {
  // Squares are compared to avoid a root, and a tap exactly on the radius still toggles. Without
  // an anchor nothing can toggle, but an open handle is still closed.
  if (handleAnchor && squaredDistance(*handleAnchor, tap) <= kSceneHandleTapRadius * kSceneHandleTapRadius) {
    return SceneHandleTap::toggled;
  }
  return handleOpen ? SceneHandleTap::closed : SceneHandleTap::passed;
}

bool pointInLabelBox(common::PlanePoint point, const LabelBox& box) {
  const double dx = point.x - box.origin.x;
  const double dy = point.y - box.origin.y;
  const double c = std::cos(box.angle);
  const double s = std::sin(box.angle);
  // Turns the offset back by the box's angle, so that u runs along its width and v along its
  // height. With a quarter turn (angle π/2), a point 30 px below the origin gives u = 30, v = 0.
  const double u = dx * c + dy * s;
  const double v = -dx * s + dy * c;
  return u >= -kLabelBoxSlack && u <= box.width + kLabelBoxSlack && v >= -kLabelBoxSlack &&
         v <= box.height + kLabelBoxSlack;
}

// The floor of 28 holds up to a shorter side of about 467 px; a side of 800 gives 48.
double itemPickRadius(ViewportSize viewport) { return std::max(28.0, 0.06 * shorterSide(viewport)); }

double labelledModelPickRadius(ViewportSize viewport) { return std::max(30.0, 0.05 * shorterSide(viewport)); }

std::optional<std::size_t> nearestPointWithin(std::span<const std::optional<common::PlanePoint>> points,
                                              common::PlanePoint tap, double radius) {
  std::optional<std::size_t> best;
  // Starting from the squared radius lets one comparison do both jobs: reject points out of reach
  // and keep the nearest.
  double bestSquared = radius * radius;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const double d = squaredDistance(*points[i], tap);
    // Not above the best so far: a later point at the same distance wins.
    if (d <= bestSquared) {
      bestSquared = d;
      best = i;
    }
  }
  return best;
}

ViewfinderSelection peakSelection(const TapPeak& peak, common::PlanePoint anchor, const TapSceneFrame& frame) {
  ViewfinderSelection s;
  s.title = peak.name;
  s.anchor = anchor;
  s.distance = peak.distance;
  // East comes first, so the angle is measured from north towards east: due east is π/2 and due
  // west -π/2, not 3π/2.
  s.bearing = std::atan2(peak.east, peak.north);
  s.eyeDistance = std::hypot(peak.east - frame.eyeOffset.x, peak.north - frame.eyeOffset.y);
  s.isPeak = true;
  if (!peak.id.empty()) s.labelId = std::string(kPeakPrefix) + peak.id;
  // Treats the ground as flat around the origin: 1113.2 m north adds 0.01 degrees.
  s.displayLatitude = frame.originLatitude + peak.north / kSceneMetresPerDegreeLatitude;
  s.displayLongitude = frame.originLongitude + peak.east / frame.metresPerDegreeLongitude;
  // An unknown height stays empty. A NaN stored here would also make a selection compare unequal
  // to its own copy.
  if (!std::isnan(peak.elevation)) s.elevation = peak.elevation;
  return s;
}

std::optional<ViewfinderSelection> markerSelection(const TapMarker& marker, common::PlanePoint anchor,
                                                   common::PlanePoint eyeOffset) {
  // An empty result lets labelHitAt go on to the next box.
  if (!marker.latitude || !marker.longitude) return std::nullopt;
  ViewfinderSelection s;
  s.title = marker.displayName.empty() ? marker.name : marker.displayName;
  s.anchor = anchor;
  s.distance = std::hypot(marker.east, marker.north);
  s.bearing = std::atan2(marker.east, marker.north);
  s.eyeDistance = std::hypot(marker.east - eyeOffset.x, marker.north - eyeOffset.y);
  s.source = marker.source;
  s.itemId = marker.id;
  // A marker carries its own position, so it fills both pairs; a peak fills only the display pair,
  // which is derived from its offset.
  s.latitude = s.displayLatitude = marker.latitude;
  s.longitude = s.displayLongitude = marker.longitude;
  s.isMarker = true;
  if (marker.id) s.labelId = std::string(kMarkerPrefix) + *marker.id;
  return s;
}

std::optional<ViewfinderSelection> labelHitAt(const TapLabelScene& scene, common::PlanePoint point) {
  const common::PlanePoint eye = scene.frame ? scene.frame->eyeOffset : common::PlanePoint{};
  for (const LabelBox& box : scene.boxes) {
    // A box that holds the point but can't be resolved, through another kind of id, an unlisted
    // item or no frame, does not end the search, so an overlapping label later in the list can
    // still take the tap.
    if (!pointInLabelBox(point, box)) continue;
    const std::string_view id = box.id;
    if (id.starts_with(kPeakPrefix)) {
      if (!scene.frame) continue;
      const std::string_view peakId = id.substr(kPeakPrefix.size());
      const auto peak =
          std::find_if(scene.peaks.begin(), scene.peaks.end(), [&](const TapPeak& p) { return p.id == peakId; });
      if (peak == scene.peaks.end()) continue;
      const auto anchor = projectedPoint(scene.projection, peak->east, peak->north, peak->up);
      return peakSelection(*peak, anchor.value_or(point), *scene.frame);
    }
    if (id.starts_with(kMarkerPrefix)) {
      const std::string_view markerId = id.substr(kMarkerPrefix.size());
      const auto marker = std::find_if(scene.markers.begin(), scene.markers.end(),
                                       [&](const TapMarker& m) { return m.id && *m.id == markerId; });
      if (marker == scene.markers.end()) continue;
      const auto anchor = projectedPoint(scene.projection, marker->east, marker->north, marker->up);
      if (auto selection = markerSelection(*marker, anchor.value_or(point), eye)) return selection;
    }
  }
  return std::nullopt;
}

std::optional<ViewfinderSelection> nearestMarkerAt(std::span<const TapMarker> markers, const ViewProjection& projection,
                                                   ViewportSize viewport, common::PlanePoint eyeOffset,
                                                   common::PlanePoint point) {
  std::vector<std::optional<common::PlanePoint>> projected;
  projected.reserve(markers.size());
  for (const TapMarker& m : markers) {
    const bool pickable = m.drawnWithIcon && m.latitude && m.longitude;
    // Markers that can't be picked still get an empty entry, which keeps the indices of projected
    // and markers in step.
    projected.push_back(pickable ? projectedPoint(projection, m.east, m.north, m.up) : std::nullopt);
  }
  const std::optional<std::size_t> best = nearestPointWithin(projected, point, itemPickRadius(viewport));
  if (!best) return std::nullopt;
  // Both lookups are valid because nearestPointWithin skips empty entries and so returns only the
  // index of a projected one.
  return markerSelection(markers[*best], *projected[*best], eyeOffset);
}

std::optional<ViewfinderSelection> nearestPeakAt(std::span<const TapPeak> peaks, const ViewProjection& projection,
                                                 ViewportSize viewport, const TapSceneFrame& frame,
                                                 common::PlanePoint point) {
  std::vector<std::optional<common::PlanePoint>> projected;
  projected.reserve(peaks.size());
  for (const TapPeak& p : peaks) projected.push_back(projectedPoint(projection, p.east, p.north, p.up));
  const std::optional<std::size_t> best = nearestPointWithin(projected, point, itemPickRadius(viewport));
  if (!best) return std::nullopt;
  return peakSelection(peaks[*best], *projected[*best], frame);
}

ModelLabelPlacement modelLabelPlacement(common::PlanePoint point, std::optional<common::PlanePoint> base,
                                        double textWidth, double textHeight) {
  // The level label leaves 24 px between the point and the text's lower edge: with the point at y
  // = 300 and text 16 high, the centre is at 268.
  ModelLabelPlacement label{
      .centre = {point.x, point.y - 24 - textHeight / 2}, .angle = 0, .textWidth = textWidth, .textHeight = textHeight};
  if (!base) return label;
  const double dx = point.x - base->x;
  const double dy = point.y - base->y;
  const double length = std::hypot(dx, dy);
  // Written as a negated comparison so that a NaN length also keeps the level label; it also
  // prevents a division by zero below.
  if (!(length >= 1)) return label;
  const double ux = dx / length;
  const double uy = dy / length;
  double angle = std::atan2(uy, ux);
  // The text is never drawn upside down.
  if (angle > std::numbers::pi / 2) angle -= std::numbers::pi;
  // For a direction of (-0.6, -0.8) the angle is about -127° and becomes 53°.
  if (angle < -std::numbers::pi / 2) angle += std::numbers::pi;
  label.angle = angle;
  // Uses the direction rather than the flipped angle, so the label stays on the side away from the
  // base. Text 80 wide has its centre 52 px on and its near end 12 px from the point.
  label.centre = {point.x + ux * (textWidth / 2 + 12), point.y + uy * (textWidth / 2 + 12)};
  return label;
}

double modelLabelScore(const ModelLabelPlacement& label, common::PlanePoint tap) {
  const double dx = tap.x - label.centre.x;
  const double dy = tap.y - label.centre.y;
  const double c = std::cos(label.angle);
  const double s = std::sin(label.angle);
  const double du = dx * c + dy * s;
  const double dv = -dx * s + dy * c;
  const double t = label.textWidth;
  const double h = label.textHeight + 6;
  // The reach counts from the label's edges: for text 80 wide, du may go up to 62 either way.
  if (std::abs(du) - t / 2 - kModelLabelReach > 0 || std::abs(dv) - h / 2 - kModelLabelReach > 0) {
    return std::numeric_limits<double>::infinity();
  }
  // The score is 0 at the centre and 0.25 at either end of the text, a scale without units that
  // pickLabelledModel can compare with its distance ratio.
  return (du / t) * (du / t) + (dv / h) * (dv / h);
}

std::optional<std::size_t> pickLabelledModel(std::span<const LabelledModelCandidate> candidates, common::PlanePoint tap,
                                             double radius) {
  std::optional<std::size_t> best;
  double bestScore = std::numeric_limits<double>::infinity();
  const double radiusSquared = radius * radius;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const LabelledModelCandidate& c = candidates[i];
    const double d = squaredDistance(c.point, tap);
    double score = c.labelScore;
    if (d <= radiusSquared) {
      // With a radius of 30, a tap 15 px from the point scores 225 / 900 = 0.25, as much as one at
      // the end of the label's text. fmin also passes over a NaN label score.
      score = std::fmin(score, d / radiusSquared);
    } else if (!std::isfinite(score)) {
      continue;
    }
    if (score > bestScore) continue;
    // Tested before bestScore changes, so a model behind the camera can't shut out one in front of
    // it.
    if (!std::isfinite(c.depth) || !(c.depth > 0)) continue;
    bestScore = score;
    best = i;
  }
  return best;
}

}  // namespace orvane::viewfinder
