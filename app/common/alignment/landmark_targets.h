#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/alignment/align_target_candidate.h"
#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline alignment {

// The query of the backend's landmarks in a box: active, not deleted, with
// an adjusted popularity of at least 20, the most popular first, at most 500.
std::string landmarkQueryUrl(const GeoBox& box);

// The landmark rows of a backend reply ({"results": [...]}) that lie within
// `radiusMetres` of the point, as targets: the adjusted position when it has
// one, else "location"; rows without a name or a position are skipped.
// Throws std::runtime_error naming the landmark reply when the text is no
// JSON map or nests too deep.
std::vector<AlignTargetCandidate> readLandmarkTargets(std::string_view replyText, const GeoPoint& point,
                                                      double radiusMetres);

// The backend's landmarks in the box within `radiusMetres` of the point;
// any failure (time-out after 15 s, HTTP status, bad reply) is logged and
// gives an empty list.
QCoro::Task<std::vector<AlignTargetCandidate>> searchLandmarksNear(GeoPoint point, GeoBox box, double radiusMetres);

}  // namespace orvane::common::alignment
