#include "planning/map_overlays/core/rooftop_rules.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/point_in_ring.h"

namespace orvane::planning {
namespace {

constexpr double kSearchRadius = 150;
constexpr std::size_t kTestedCandidates = 6;
constexpr double kVertexCapture = 10;
constexpr double kUnsizedCapture = 25;

}  // namespace

bool isStandableBuilding(int iconCode, double height) {
  static constexpr std::array<int, 7> kNotStandable{303, 305, 307, 310, 311, 314, 315};
  if (iconCode < 300 || iconCode > 399) return false;
  if (std::find(kNotStandable.begin(), kNotStandable.end(), iconCode) != kNotStandable.end()) return false;
  return height > 0;
}

RooftopCapture rooftopCaptureByWidth(std::optional<double> width, double distance) {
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
  return {nearest <= kVertexCapture, false};
}

std::vector<RooftopCandidate> nearRooftopCandidates(std::vector<RooftopCandidate> candidates) {
  std::erase_if(candidates, [](const RooftopCandidate& c) { return !(c.distance <= kSearchRadius); });
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const RooftopCandidate& a, const RooftopCandidate& b) { return a.distance < b.distance; });
  return candidates;
}

std::optional<RooftopCandidate> chooseRooftopCandidate(
    const std::vector<RooftopCandidate>& nearestFirst, const std::function<RooftopCapture(const RooftopCandidate&)>& test) {
  std::optional<RooftopCandidate> firstCaptured;
  const std::size_t count = std::min(nearestFirst.size(), kTestedCandidates);
  for (std::size_t i = 0; i < count; ++i) {
    const RooftopCapture capture = test(nearestFirst[i]);
    if (capture.captured && capture.inside) return nearestFirst[i].withInside();
    if (capture.captured && !firstCaptured) firstCaptured = nearestFirst[i];
  }
  return firstCaptured;
}

}  // namespace orvane::planning
