/*
 * Decides which building, if any, a pin stands on. nearRooftopCandidates cuts the candidates to
 * those nearby and puts the nearest first, the rooftopCapture functions test a pin against a
 * building by width, footprint or mesh, and RooftopSelection collects the outcomes. A capture has
 * two grades: captured, close enough to count, and inside, which settles the search. The first
 * plain capture is kept, so the nearest wins only if candidates are recorded in sorted order.
 */
#include "planning/map_overlays/core/rooftop_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/point_in_ring.h"

namespace orvane::planning {
namespace {

constexpr double kSearchRadius = 150;
constexpr double kVertexCapture = 10;
constexpr double kUnsizedCapture = 25;

}  // namespace

bool isStandableBuilding(int iconCode, double height) {
  static constexpr std::array<int, 7> kNotStandable{303, 305, 307, 310, 311, 314, 315};
  if (iconCode < 300 || iconCode > 399) return false;
  if (std::find(kNotStandable.begin(), kNotStandable.end(), iconCode) != kNotStandable.end()) return false;
  // The comparison also turns down a NaN height.
  return height > 0;
}

RooftopCapture rooftopCaptureByWidth(std::optional<double> width, double distance) {
  // Missing, zero and negative widths all end as 0 and use the fixed radius, which never counts as
  // inside. A width of 40 gives r = 20: a pin 15 away is captured, one 10 away is also inside.
  const double r = std::max(width.value_or(0) / 2, 0.0);
  if (r > 0) return {distance <= r, distance <= r / 2};
  return {distance <= kUnsizedCapture, false};
}

RooftopCapture rooftopCaptureByFootprint(const std::vector<std::vector<common::GeoPoint>>& rings,
                                         const common::GeoPoint& pin) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& ring : rings) {
    if (geodata::pointInPolygon(ring, pin.latitude, pin.longitude)) return {true, true};
    for (const auto& vertex : ring) nearest = std::min(nearest, common::geodesicDistance(pin, vertex));
  }
  // Without vertices nearest stays infinite and nothing is captured.
  return {nearest <= kVertexCapture, false};
}

RooftopCapture rooftopCaptureByMesh(const common::models::MeshModel& mesh, double rotationDeg, double bearingDeg,
                                    double distance) {
  const double toRadians = std::numbers::pi / 180;
  // The pin in the model's frame: east and north of the origin, turned back by the model's rotation.
  const double east = distance * std::sin(bearingDeg * toRadians);
  const double north = distance * std::cos(bearingDeg * toRadians);
  const double turn = rotationDeg * toRadians;
  // Example: a pin 10 due east of a model turned by 90 degrees lands at x = 0, y = 10.
  const double x = east * std::cos(turn) - north * std::sin(turn);
  const double y = east * std::sin(turn) + north * std::cos(turn);
  const std::size_t count = mesh.vertices.size() / 3;
  const auto at = [&](int index) { return std::pair{mesh.vertices[3 * index] / 1000, mesh.vertices[3 * index + 1] / 1000}; };
  const auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
  bool usable = false;
  for (const auto& face : mesh.faces) {
    // Splits the face into a fan from its first vertex: four corners give triangles 0-1-2 and
    // 0-2-3.
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      if (!valid(face[0]) || !valid(face[k]) || !valid(face[k + 1])) continue;
      const auto [ax, ay] = at(face[0]);
      const auto [bx, by] = at(face[k]);
      const auto [cx, cy] = at(face[k + 1]);
      const double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
      // Seen from above, an upright wall shrinks to a line and has no area to stand on.
      if (std::abs(area) < 1e-9) continue;
      usable = true;
      const double d1 = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
      const double d2 = (cx - bx) * (y - by) - (x - bx) * (cy - by);
      const double d3 = (ax - cx) * (y - cy) - (x - cx) * (ay - cy);
      const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
      const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
      // No mixed signs means inside, whichever way the face winds; a zero on an edge counts too.
      if (!(negative && positive)) return {true, true};
    }
  }
  double nearest = std::numeric_limits<double>::infinity();
  double west = std::numeric_limits<double>::infinity(), eastEdge = -west, south = west, northEdge = -west;
  for (std::size_t i = 0; i < count; ++i) {
    const auto [vx, vy] = at(static_cast<int>(i));
    nearest = std::min(nearest, std::hypot(vx - x, vy - y));
    west = std::min(west, vx), eastEdge = std::max(eastEdge, vx), south = std::min(south, vy),
    northEdge = std::max(northEdge, vy);
  }
  // Only when no triangle could be used: a circle around the origin, as wide as the longer side of
  // the bounding box, stands in. A box of 20 by 12 reaches 10.
  if (!usable && count > 0) {
    const double footprint = std::max(eastEdge - west, northEdge - south);
    if (std::hypot(x, y) <= footprint / 2) return {true, true};
  }
  return {nearest <= kVertexCapture, false};
}

std::vector<RooftopCandidate> nearRooftopCandidates(std::vector<RooftopCandidate> candidates) {
  // Written as a negation so that a NaN distance is dropped too; it would break the sort's
  // ordering.
  std::erase_if(candidates, [](const RooftopCandidate& c) { return !(c.distance <= kSearchRadius); });
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const RooftopCandidate& a, const RooftopCandidate& b) { return a.distance < b.distance; });
  return candidates;
}

// An inside hit replaces an earlier plain capture; a later plain one changes nothing. tested_
// counts misses as well.
void RooftopSelection::record(const RooftopCandidate& candidate, const RooftopCapture& capture) {
  ++tested_;
  if (capture.captured && capture.inside) {
    result_ = candidate.withInside();
    done_ = true;
  } else if (capture.captured && !result_) {
    result_ = candidate;
  }
}

}  // namespace orvane::planning
