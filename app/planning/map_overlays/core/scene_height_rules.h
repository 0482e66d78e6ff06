#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/pins/core/scene_height_candidate.h"

namespace orvane::planning {

using map::SceneHeightCandidate;

// The rules by which structure markers near a newly placed scene pin give it
// a height and a ground elevation. Distances metres.

// The half-extents of the shared-marker search box around the scene point,
// degrees: 80 / 111320 in latitude, 80 / max(111320 |cos latitude|, 1) in longitude.
struct SceneSearchExtent {
  double latitude = 0;
  double longitude = 0;
};
SceneSearchExtent sceneHeightSearchExtent(const common::GeoPoint& scene);

// A shared marker as a candidate: none without a height and a base value;
// the title "Marker" for an empty or blank name; height 0 when missing; the
// radius clamped to 5..80; the base as seaLevelBase when counted from sea
// level, else as bottomHeight.
std::optional<SceneHeightCandidate> sharedSceneCandidate(const std::string& name, const common::GeoPoint& point,
                                                         std::optional<double> height, std::optional<double> base,
                                                         bool fromSeaLevel, double radius, double distance);

// The candidate that applies: candidates without a positive height (a height
// that is no number counts as kept) and without a sea-level base or a positive
// base above ground are dropped, and so are those farther than their
// radius; of the rest the nearest, then the smallest radius.
std::optional<SceneHeightCandidate> chooseSceneHeightCandidate(std::vector<SceneHeightCandidate> candidates);

// The scene height a candidate sets: its height clamped to 0..10000 metres.
double sceneHeightOf(const SceneHeightCandidate& candidate);

}  // namespace orvane::planning
