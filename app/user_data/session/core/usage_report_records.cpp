/*
 * Builds the usage records as plain JSON from values handed in, without reading a clock, a
 * preference or the network. The map usage functions name the map in front, pick the finished days
 * and turn one day's seconds into a record. The hotspot builder reads a saved plan leniently: its
 * helpers turn a missing or unusable tool into none or false, and of the tools only the four
 * coordinates are required.
 */
#include "user_data/session/core/usage_report_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane::user_data {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A tools value counts when it is a number or a text that reads as one.
std::optional<double> toolsNumber(const nlohmann::json& tools, const char* key) {
  const auto found = tools.find(key);
  if (found == tools.end()) return std::nullopt;
  if (found->is_number()) {
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  }
  if (!found->is_string()) return std::nullopt;
  std::string_view text = found->get_ref<const std::string&>();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first: "
  // +12.5 " is read as 12.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text, so "12.5m" is refused instead of read as 12.5; "inf" and
  // "nan" do parse and are refused by the finite check.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool toolsFlag(const nlohmann::json& tools, const char* key) {
  const auto found = tools.find(key);
  return found != tools.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

std::string mapUsageKey(const MapUsageView& view) {
  if (view.vrShown) return "vr";
  std::string style;
  if (view.engine == "amap" || view.engine == "raster") {
    style = view.rasterStyle;
  } else if (view.engine == "google") {
    style = view.googleStyleOverride.value_or(view.mapType);
  } else if (view.engine == "windy") {
    style = view.windyLayer;
  } else {
    style = view.mapType;
  }
  return view.engine + "/" + style;
}

std::vector<std::string> pendingMapUsageDays(const MapUsageTally& days, std::string_view today) {
  std::vector<std::string> pending;
  for (const auto& [day, usage] : days) {
    // Text order is date order for zero-padded year-month-day texts. Today is left out because its
    // seconds are still being counted.
    if (day < today) pending.push_back(day);
  }
  return pending;  // a std::map walks its keys in ascending order
}

// The base is taken by value, so one client description can serve a whole run of days. With usage
// {"vr": 10, "google/hybrid": 25} totalSeconds is 35.
nlohmann::ordered_json mapUsageDailyRecord(nlohmann::ordered_json base, std::string_view day,
                                           const std::map<std::string, std::int64_t, std::less<>>& usage) {
  nlohmann::ordered_json usageObject = nlohmann::ordered_json::object();
  std::int64_t total = 0;
  for (const auto& [key, seconds] : usage) {
    usageObject[key] = seconds;
    total += seconds;
  }
  base["day"] = std::string(day);
  base["usage"] = std::move(usageObject);
  base["totalSeconds"] = total;
  return base;
}

nlohmann::ordered_json mapUsageFirstSeenRecord(nlohmann::ordered_json base, std::string_view today) {
  base["day"] = std::string(today);
  base["firstSeen"] = true;
  base["usage"] = nlohmann::ordered_json::object();
  base["totalSeconds"] = 0;
  return base;
}

double roundHalfAwayFromZero(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // std::round sends halves away from zero, so 12.25 at 1 decimal goes 122.5, 123, 12.3 and -12.25
  // gives -12.3.
  return std::round(value * scale) / scale;
}

std::optional<nlohmann::ordered_json> buildPlanHotspotRecord(const nlohmann::json& plan,
                                                             const PlanHotspotContext& context) {
  // Static, because tools below is a reference and needs an object that outlives the statement.
  // With it, a plan without tools simply fails the coordinate test.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto toolsAt = plan.is_object() ? plan.find("tools") : plan.end();
  const nlohmann::json& tools = plan.is_object() && toolsAt != plan.end() && toolsAt->is_object() ? *toolsAt : kEmpty;
  const std::optional<double> lat1 = toolsNumber(tools, "lat1");
  const std::optional<double> lng1 = toolsNumber(tools, "lng1");
  const std::optional<double> lat2 = toolsNumber(tools, "lat2");
  const std::optional<double> lng2 = toolsNumber(tools, "lng2");
  if (!lat1 || !lng1 || !lat2 || !lng2) return std::nullopt;

  const bool portrait = toolsFlag(tools, "cameraOrientation");
  double angleOfView = 0;
  // A positive focal length wins over the angle. Otherwise an angle between 0 and 180 degrees,
  // both excluded, is converted, and without either the value stays 0. The field angle_of_view
  // thus carries a focal length: 90 degrees in landscape gives 36 / (2 * tan 45°) = 18, in
  // portrait 12.
  if (const auto focal = toolsNumber(tools, "focalLength"); focal && *focal > 0) {
    angleOfView = *focal;
  } else if (const auto a = toolsNumber(tools, "horizontalAngleOfView"); a && *a > 0 && *a < 180) {
    // The 35 mm focal length that gives this angle across the frame's side.
    angleOfView = (portrait ? 24.0 : 36.0) / (2 * std::tan(*a * kPi / 360.0));
  }

  nlohmann::ordered_json record;
  record["camera_location"] = {{"__type", "GeoPoint"},
                               {"latitude", roundHalfAwayFromZero(*lat1, 6)},
                               {"longitude", roundHalfAwayFromZero(*lng1, 6)}};
  record["scene_location_lat"] = roundHalfAwayFromZero(*lat2, 6);
  record["scene_location_lng"] = roundHalfAwayFromZero(*lng2, 6);
  record["center_bearing"] = roundHalfAwayFromZero(toolsNumber(tools, "centerBearing").value_or(0), 1);
  record["center_elevation"] = roundHalfAwayFromZero(toolsNumber(tools, "centerElevation").value_or(0), 1);
  record["camera_orientation"] = portrait;
  record["angle_of_view"] = roundHalfAwayFromZero(angleOfView, 1);
  record["unique_id"] = context.uniqueId;
  record["app"] = "Orvane Zuzur";
  if (const auto height = toolsNumber(tools, "cameraHeightAdjustment"); height && *height != 0) {
    record["camera_height"] = roundHalfAwayFromZero(*height, 1);
  }
  // Zero is treated as no elevation, and from_sea_level is set only together with marker_height.
  // The value is divided by 1000, so 1234567 becomes 1234.6.
  if (context.cameraGroundElevation && *context.cameraGroundElevation != 0 &&
      std::isfinite(*context.cameraGroundElevation)) {
    record["marker_height"] = roundHalfAwayFromZero(*context.cameraGroundElevation / 1000.0, 1);
    record["from_sea_level"] = true;
  }
  if (const auto scene = toolsNumber(tools, "sceneHeight"); scene && *scene != 0) {
    record["scene_height"] = roundHalfAwayFromZero(*scene, 1);
  }
  // The plan is certain to be an object here, since anything else has no tools and has already
  // returned.
  const auto ephemerisAt = plan.find("ephemeris");
  if (ephemerisAt != plan.end() && ephemerisAt->is_object()) {
    const nlohmann::json& ephemeris = *ephemerisAt;
    const auto automatic = ephemeris.find("autoUpdateTime");
    const bool followsClock = automatic != ephemeris.end() && automatic->is_boolean() && automatic->get<bool>();
    const auto time = ephemeris.find("currentTime");
    // A plan that follows the clock has no time of its own to report; a missing or non-boolean
    // autoUpdateTime counts as not following.
    if (!followsClock && time != ephemeris.end() && time->is_number()) {
      const double ms = time->get<double>();
      // The bounds are checked before the cast, as converting a double outside the range of
      // std::int64_t is undefined.
      if (std::isfinite(ms) && ms > 0 && ms < 8.64e15) {
        const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(ms), true);
        record["plan_time"] = {{"__type", "Date"}, {"iso", at.toIso8601String()}};
      }
    }
  }
  if (context.userObjectId && !context.userObjectId->empty()) {
    record["user"] = {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", *context.userObjectId}};
  }
  record["version"] = context.version;
  return record;
}

}  // namespace orvane::user_data
