#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "common/alignment/align_target_candidate.h"
#include "common/geo/geo_point.h"

namespace orvane::planning {

using common::AlignTargetCandidate;
using common::AlignTargetSource;

// Whether a place found near a point may name a target there: within half
// its width plus 10 m when it has a width, else within 25 m.
bool namesTargetAt(const AlignTargetCandidate& place);

// Of the places that may name the target, the nearest; at equal distance my
// markers before shared markers before landmarks before peaks, then the earlier.
std::optional<AlignTargetCandidate> nearestNamingPlace(const std::vector<AlignTargetCandidate>& places);

// Highest first (a peak by its elevation, the others by their height, none
// counting 0), then the more popular, then the nearer.
void sortNamedPlaces(std::vector<AlignTargetCandidate>& places);

// My markers, shared markers, landmarks and peaks within `radius` metres of `point`,
// searched at once, without duplicates, sorted. A search that fails is
// logged and adds nothing.
QCoro::Task<std::vector<AlignTargetCandidate>> searchNamedPlacesNear(double radius, common::GeoPoint point);

// The place that names a target at `point`, from the places within 200 m.
QCoro::Task<std::optional<AlignTargetCandidate>> findNearestNamedPlace(common::GeoPoint point);

}  // namespace orvane::planning
