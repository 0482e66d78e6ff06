/*
 * Takes a scene point from a search box in degrees, through one candidate per marker, to the
 * single candidate that applies and the height it sets. sharedSceneCandidate brings raw marker
 * values into one shape, and chooseSceneHeightCandidate filters and ranks the candidates it is
 * given. The functions keep no state between calls.
 */
#include "planning/map_overlays/core/scene_height_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text_trim.h"

namespace orvane::planning {
namespace {

constexpr double kSearchDistance = 80;
constexpr double kMetresPerDegree = 111320;
constexpr double kSmallestRadius = 5;
constexpr double kLargestRadius = 80;
constexpr double kHighestScene = 10000;

}  // namespace

SceneSearchExtent sceneHeightSearchExtent(const common::GeoPoint& scene) {
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 55660
  // metres, so the half-extent is about 0.00144 degrees against 0.00072 in latitude. The floor of
  // 1 metre keeps the quotient at 80 degrees or less near the poles.
  const double perLongitude = kMetresPerDegree * std::abs(std::cos(scene.latitude * std::numbers::pi / 180));
  return {kSearchDistance / kMetresPerDegree, kSearchDistance / std::max(perLongitude, 1.0)};
}

std::optional<SceneHeightCandidate> sharedSceneCandidate(const std::string& name, const common::GeoPoint& point,
                                                         std::optional<double> height, std::optional<double> base,
                                                         bool fromSeaLevel, double radius, double distance) {
  if (!height && !base) return std::nullopt;
  const std::string title(base::trimmedText(name));
  // Trimming only decides whether the name is blank; a name with text keeps its outer spaces.
  return SceneHeightCandidate{.title = title.empty() ? "Marker" : name,
                              .point = point,
                              .height = height.value_or(0),
                              .distance = distance,
                              .radius = std::clamp(radius, kSmallestRadius, kLargestRadius),
                              .seaLevelBase = fromSeaLevel ? base : std::nullopt,
                              .bottomHeight = fromSeaLevel ? std::nullopt : base};
}

std::optional<SceneHeightCandidate> chooseSceneHeightCandidate(std::vector<SceneHeightCandidate> candidates) {
  std::erase_if(candidates, [](const SceneHeightCandidate& c) {
    const bool noHeight = c.height <= 0;  // false for a height that is no number
    // With height 0, a base of 12 above ground still counts and a base of 0 does not, while a
    // sea-level base counts whatever its value.
    const bool noBase = !c.seaLevelBase && !(c.bottomHeight && *c.bottomHeight > 0);
    return (noHeight && noBase) || c.distance > c.radius;
  });
  if (candidates.empty()) return std::nullopt;
  return *std::min_element(candidates.begin(), candidates.end(),
                           [](const SceneHeightCandidate& a, const SceneHeightCandidate& b) {
                             if (a.distance != b.distance) return a.distance < b.distance;
                             return a.radius < b.radius;
                           });
}

double sceneHeightOf(const SceneHeightCandidate& candidate) {
  return std::clamp(candidate.height, 0.0, kHighestScene);
}

}  // namespace orvane::planning
