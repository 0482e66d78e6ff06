#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline context {

// The tide references a saved plan may carry: the tide site the user last
// looked at and the selected tide station. The tides feature owns both; a
// plan takes them only when they belong to the plan's place.
struct TideSite {
  std::string name;
  GeoPoint point;
};

struct PlanTideStation {
  std::string provider;              // the provider's id
  std::string id;                    // the station's id at that provider
  std::optional<GeoPoint> point{};   // none when the provider gave no coordinates
  std::string name;
};

struct PlanTideState {
  std::optional<TideSite> site{};
  std::optional<PlanTideStation> station{};
};

// The plan field "tideSiteName": the remembered site's name when the plan
// point lies within 400 km of it and, with a station selected, the site lies
// within 15 km of that station (none when the station has no coordinates).
std::optional<std::string> tideSiteNameNear(const GeoPoint& planPoint, const PlanTideState& tides);

// The plan field "tideStation": {"provider", "id", "lat" and "lng" (when
// known, 5 decimals), "name" (when not empty)}; none without a station or when
// the station lies more than 400 km from the plan point.
std::optional<nlohmann::json> tideStationJsonNear(const GeoPoint& planPoint, const PlanTideState& tides);

}  // namespace orvane::common::context
