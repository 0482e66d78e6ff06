#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// The stored form of a WGS-84 point: {"lat", "lng"} in the display datum
// (GCJ-02 inside mainland China) and {"latW", "lngW"} in WGS-84, in that order,
// each rounded to 6 decimals.
nlohmann::ordered_json pointJson(const GeoPoint& point);

// Reads a point written by pointJson or an older record: "latW"/"lngW" when both
// are numbers, else "lat"/"lng" taken as GCJ-02 and converted to WGS-84; none
// when neither pair is there.
std::optional<GeoPoint> pointFromJson(const nlohmann::json& json);

}  // namespace orvane::common::markers
