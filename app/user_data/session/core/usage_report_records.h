#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "user_data/map_usage/core/map_usage_tally.h"

namespace orvane::user_data {

// The anonymous usage records the backend receives: a day of home-map use
// ("MapUsageDaily") and where a plan was saved ("PlanHotspot").

// The usage key of the shown map: "vr" while the VR view is shown, else the
// engine's name, "/" and its style: the raster style for amap and raster,
// the map type for mapbox, kakao and apple, the style override (else the map
// type) for google, the Windy layer for windy.
struct MapUsageView {
  bool vrShown = false;
  std::string engine;       // amap, apple, google, kakao, mapbox, raster, windy
  std::string rasterStyle;  // the selected style of amap and raster
  std::string mapType;      // standard, satellite, hybrid, terrain
  std::optional<std::string> googleStyleOverride;
  std::string windyLayer;  // "satellite" when never chosen
};
std::string mapUsageKey(const MapUsageView& view);

// The stored days before `today`, oldest first.
std::vector<std::string> pendingMapUsageDays(const MapUsageTally& days, std::string_view today);

// The base record plus "day", "usage" and "totalSeconds" (the sum).
nlohmann::ordered_json mapUsageDailyRecord(nlohmann::ordered_json base, std::string_view day,
                                           const std::map<std::string, std::int64_t, std::less<>>& usage);
// The base record plus "day" (today), "firstSeen" true, an empty "usage" and
// "totalSeconds" 0.
nlohmann::ordered_json mapUsageFirstSeenRecord(nlohmann::ordered_json base, std::string_view today);

// Half away from zero to `decimals` places.
double roundHalfAwayFromZero(double value, int decimals);

// What the hotspot of a saved plan carries besides the plan itself.
struct PlanHotspotContext {
  std::string uniqueId;  // the installation's hotspot id
  std::string version;   // version name "+" build number, or the name alone
  std::optional<std::string> userObjectId{};
  // The camera pin's looked-up ground elevation value.
  std::optional<double> cameraGroundElevation{};
};

// The "PlanHotspot" record of a plan's JSON ("tools" and "ephemeris"); none
// when any of tools "lat1", "lng1", "lat2", "lng2" is not a number or a text
// holding one.
std::optional<nlohmann::ordered_json> buildPlanHotspotRecord(const nlohmann::json& plan,
                                                             const PlanHotspotContext& context);

}  // namespace orvane::user_data
