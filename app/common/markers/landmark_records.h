#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"
#include "common/alignment/align_camera_candidate.h"
#include "common/alignment/align_target_candidate.h"

namespace orvane::common::inline markers {

// The best name of a list of alternative names "name:score, name:score":
// names trimmed, entries without a name skipped, a missing or unreadable score
// counting 0 and a score that is not a number never chosen; the first entry
// with the strictly highest score wins. None when no entry has a name.
std::optional<std::string> bestAlternativeName(std::string_view alternativeNames);

// A row of the backend class "Landmark" as a target of the alignment finder,
// `origin` being the search point: none when the row has no usable position
// or name, or lies more than `maxDistanceMetres` away (geodesic).
std::optional<AlignTargetCandidate> readLandmarkTarget(const nlohmann::json& row, const GeoPoint& origin,
                                                       double maxDistanceMetres);

// A row of the backend class "CameraLocation" as a camera spot for the target
// at `target`; none when the row has no usable position.
std::optional<AlignCameraCandidate> readLandmarkCameraSpot(const nlohmann::json& row, const GeoPoint& target);

}  // namespace orvane::common::markers
