#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The shared plan document (".ruv") of a plan's JSON: its "map", "tools" (the
// lock flags set) and "ephemeris", with the markers the camera stands on and
// the markers within 5 m of the scene pin appended to "map"."markers", their
// photos and textures embedded. Empty when the text is no JSON object or an
// empty one. Unreadable marker rows are skipped, photos that cannot be read
// stay names, textures that are missing or no images are left out.
QCoro::Task<nlohmann::ordered_json> buildSharedPlanDocument(std::string planText);

// The document encoded with two-space indentation; the plan text itself when
// the document is empty.
QCoro::Task<std::string> sharedPlanDocumentText(std::string planText);

// The stored, live marker rows the document carries for a plan: those under
// the camera point, then those near the scene point, each once. A source of
// markers that is not available is logged and gives none.
QCoro::Task<std::vector<UserDataItem>> documentMarkerRows(nlohmann::ordered_json plan);

// The sids of the live markers within `radius` metres of the point (searched
// in a box of 700 m + radius, at most 3000 rows), nearest first.
QCoro::Task<std::vector<std::string>> markersNear(common::GeoPoint point, double radius);

}  // namespace orvane::user_data
