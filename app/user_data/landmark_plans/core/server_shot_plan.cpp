/*
 * Lays one landmark shot over a base plan and returns the result as a new plan JSON, leaving the
 * base untouched. Camera and subject are each written twice, converted to GCJ-02 under the plain
 * keys and as WGS-84 under the keys ending in W, so a change to one form must be made to the
 * other. The map, tools and ephemeris sections are filled in turn, with the lens picked from the
 * subject's height and distance.
 */
#include "user_data/landmark_plans/core/server_shot_plan.h"

#include <array>
#include <cmath>

#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// Must stay ascending: the search takes the first length that is long enough and falls back on the
// last.
constexpr std::array kFocalLengths = {24, 50, 100, 200, 400, 600};
constexpr double kFrameHeightMm = 24;
constexpr double kSubjectFill = 0.8;

// A missing key, a value of another type or a base that is no object all give an empty object, so
// the caller can assign keys without checks.
Json objectOrEmpty(const Json& plan, const char* key) {
  const auto it = plan.find(key);
  if (it != plan.end() && it->is_object()) return *it;
  return Json::object();
}

}  // namespace

int pickServerPlanFocalLength(const ServerPlan& plan) {
  // Written as negated comparisons so that NaN also takes the default.
  if (!(plan.subjectHeight > 0) || !(plan.distance > 0)) return 100;
  const double angle = std::atan(plan.subjectHeight / plan.distance);
  const double focal = kFrameHeightMm / (2 * std::tan(kSubjectFill * angle));
  // Rounds up: a computed 150 gives 200, exactly 100 stays 100, and 700 runs through to 600.
  for (const int length : kFocalLengths) {
    if (length >= focal) return length;
  }
  return kFocalLengths.back();
}

Json serverShotPlanJson(const Json& basePlan, const ServerPlanShotItem& item) {
  const ServerPlan& plan = item.plan;
  const common::GeoPoint camera = common::wgs84ToGcj02({plan.cameraLat, plan.cameraLng});
  const common::GeoPoint subject = common::wgs84ToGcj02({plan.subjectLat, plan.subjectLng});
  // Same instant to the millisecond, but local instead of UTC, so that the offset stored below is
  // the device's at that time and not zero.
  const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(item.shot.time.millisecondsSinceEpoch());

  Json tools = objectOrEmpty(basePlan, "tools");
  tools["lat1"] = camera.latitude;
  tools["lng1"] = camera.longitude;
  tools["lat1W"] = plan.cameraLat;
  tools["lng1W"] = plan.cameraLng;
  tools["lat2"] = subject.latitude;
  tools["lng2"] = subject.longitude;
  tools["lat2W"] = plan.subjectLat;
  tools["lng2W"] = plan.subjectLng;
  tools["pointLocked"] = true;
  tools["secondPointLocked"] = true;
  tools["cameraHeightAdjustment"] = plan.cameraHeight;
  tools["cameraGroundElevation"] = plan.cameraElevation;
  tools["sceneHeight"] = plan.subjectHeight;
  tools["centerBearing"] = plan.azimuth;
  tools["centerElevation"] = plan.elevation;
  tools["cameraOrientation"] = false;
  tools["focalLength"] = pickServerPlanFocalLength(plan);
  // ServerPlan has no ground height for the subject, so a value left from the base would belong to
  // some other point.
  tools.erase("sceneGroundElevation");

  Json result = basePlan.is_object() ? basePlan : Json::object();
  result["map"] = {{"lat", camera.latitude},
                   {"lng", camera.longitude},
                   {"latW", plan.cameraLat},
                   {"lngW", plan.cameraLng},
                   {"zoom", 14}};
  result["tools"] = std::move(tools);

  Json ephemeris = objectOrEmpty(basePlan, "ephemeris");
  ephemeris["subjectHeight"] = plan.subjectHeight;
  ephemeris["autoUpdateTime"] = false;
  ephemeris["currentTime"] = time.millisecondsSinceEpoch();
  ephemeris["timeZoneOffset"] = time.timeZoneOffset().inMilliseconds();
  result["ephemeris"] = std::move(ephemeris);
  result.erase("placeFraming");
  result.erase("parentSid");
  return result;
}

}  // namespace orvane::user_data
