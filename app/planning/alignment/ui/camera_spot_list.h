#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/alignment/align_camera_candidate.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "planning/alignment/ui/alignment_filter_bars.h"

namespace orvane::planning {

// What the camera-spot sheet lists and stores, apart from its view.

// The orders a source offers, the first the initial one: known spots by
// priority, distance or name; markers by distance or name (they have no score).
std::vector<AlignCameraSort> offeredCameraSorts(common::AlignCameraSource source);
// The member names the preferences hold ("priority", "landmarkSpot", …).
std::string alignCameraSortName(AlignCameraSort sort);
std::string alignCameraSourceName(common::AlignCameraSource source);
// The key under which a source keeps its own order.
std::string cameraSortPreferenceKey(common::AlignCameraSource source);
// The stored radius when it is one of the offered choices, else none.
std::optional<int> offeredRadiusKm(std::optional<std::int64_t> stored);
// The offered order whose name is the stored text, else none.
std::optional<AlignCameraSort> offeredCameraSort(common::AlignCameraSource source,
                                                 const std::optional<std::string>& stored);

// The spots whose lower-cased title holds the trimmed, lower-cased query
// (all of them for an empty one), camera-pin spots first, then by the order:
// names ascending, distance ascending, or score descending with ties by distance.
std::vector<common::AlignCameraCandidate> visibleCameraSpots(const std::vector<common::AlignCameraCandidate>& spots,
                                                             const QString& query, AlignCameraSort sort);

// Every spot as a heat point of weight max(1, round(score)) in `style`.
map::SpotHeatSet cameraSpotHeat(const std::vector<common::AlignCameraCandidate>& spots, map::HeatStyle style);

}  // namespace orvane::planning
