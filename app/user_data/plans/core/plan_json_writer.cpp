/*
 * Builds the plan JSON from a record and the live planning state; the ordered JSON type keeps keys
 * in the order they are first assigned, so the sequence of statements is the layout of the
 * document. buildPlanJson settles the map target first, because that target also becomes the tide
 * reference when no camera pin is set. The helpers decide what is left out, such as tides too far
 * away and negligible map angles. Orientation and scene height are worked out once and reused, so
 * the keys that depend on them agree.
 */
#include "user_data/plans/core/plan_json_writer.h"

#include <cmath>

#include "common/geo/china_datums.h"
#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

constexpr double kTideReachKm = 400;     // farther tides say nothing about the plan's place
constexpr double kSiteAtStationKm = 15;  // the site still reads that station

bool validPoint(const common::GeoPoint& point) {
  return std::isfinite(point.latitude) && std::isfinite(point.longitude) && std::fabs(point.latitude) <= 90 &&
         std::fabs(point.longitude) <= 180;
}

// A pending camera near (0, 0) is the engine's default, not a place.
bool pendingCameraCounts(const PlanLiveState::PendingCamera& pending) {
  // Both coordinates must be within one degree of zero to be dismissed: (0.5, 0.5) does not count,
  // (0.5, 10) does.
  return validPoint(pending.target) && !(std::fabs(pending.target.latitude) < 1 && std::fabs(pending.target.longitude) < 1);
}

// Expects WGS-84. The display pair is derived from the unrounded point, so rounding happens once
// per value; six decimals are about 0.1 m of latitude.
void putPoint(nlohmann::ordered_json& object, const common::GeoPoint& wgs, const char* lat, const char* lng,
              const char* latW, const char* lngW) {
  const common::GeoPoint display = common::wgs84ToGcj02(wgs);
  object[lat] = roundTo(display.latitude, 6);
  object[lng] = roundTo(display.longitude, 6);
  object[latW] = roundTo(wgs.latitude, 6);
  object[lngW] = roundTo(wgs.longitude, 6);
}

// An angle of the map is left out below a hundredth of a degree (and when NaN).
void putMapAngle(nlohmann::ordered_json& map, const char* key, std::optional<double> value) {
  // The limit applies before rounding: 0.009 is left out although it would round to 0.01.
  if (value && std::fabs(*value) >= 0.01) map[key] = roundTo(*value, 2);
}

double kmBetween(const common::GeoPoint& a, double latitude, double longitude) {
  return common::haversineKm(a.latitude, a.longitude, latitude, longitude);
}

// Tests whether the optionals are set, not their values, so a station on the equator or the zero
// meridian has a point.
bool stationHasPoint(const PlanLiveState::TideStation& station) { return station.latitude && station.longitude; }

std::optional<nlohmann::ordered_json> tideStationJson(const PlanLiveState& state, const common::GeoPoint& reference) {
  if (!state.tideStation) return std::nullopt;
  const PlanLiveState::TideStation& station = *state.tideStation;
  // A station without a full point is kept, since its distance cannot be judged. The negated
  // comparison also drops a station whose distance comes out as NaN.
  if (stationHasPoint(station) && !(kmBetween(reference, *station.latitude, *station.longitude) <= kTideReachKm)) {
    return std::nullopt;
  }
  nlohmann::ordered_json json = {{"provider", station.provider}, {"id", station.id}};
  if (station.latitude) json["lat"] = roundTo(*station.latitude, 5);
  if (station.longitude) json["lng"] = roundTo(*station.longitude, 5);
  if (!station.name.empty()) json["name"] = station.name;
  return json;
}

// Stricter than tideStationJson: a selected station without a point drops the site name, because
// nothing shows that the site belongs to it. Without a selected station, the distance to the
// reference alone decides.
std::optional<std::string> tideSiteName(const PlanLiveState& state, const common::GeoPoint& reference) {
  if (!state.tideSite) return std::nullopt;
  const PlanLiveState::TideSite& site = *state.tideSite;
  if (!(kmBetween(reference, site.point.latitude, site.point.longitude) <= kTideReachKm)) return std::nullopt;
  if (state.tideStation) {
    const PlanLiveState::TideStation& station = *state.tideStation;
    if (!stationHasPoint(station)) return std::nullopt;
    if (!(kmBetween(site.point, *station.latitude, *station.longitude) <= kSiteAtStationKm)) return std::nullopt;
  }
  return site.text;
}

// The scene height and ground elevation to write (see the four cases).
std::pair<std::optional<double>, std::optional<double>> sceneHeights(const PlanLiveState& state) {
  const auto& h = state.sceneHeight;
  const auto& g = state.sceneGroundElevation;
  const auto& e = state.sceneTerrainElevation;
  // Without a scene height the ground elevation is written only when it was set explicitly.
  if (!h) return {std::nullopt, state.sceneGroundElevationExplicit ? g : std::nullopt};
  if (g && e) {
    // The height re-based onto the terrain under the pin.
    const double rebased = *h + *g - *e;
    // Height 10 on ground 100 over terrain at 95 gives 15; over terrain at 120 it gives -10,
    // written as 0. The ground is left out because the height now counts from the terrain.
    return {rebased > 0 ? rebased : 0.0, std::nullopt};
  }
  // With no terrain elevation to re-base onto, the ground goes along, explicit or not, so the
  // height keeps its base.
  if (g) return {h, g};
  return {h, std::nullopt};
}

// While the orientation is still the one from when the plan was opened, the plan's own is written,
// so opening and saving does not turn it. For a portrait plan opened in landscape, this returns
// true until the state changes to portrait, which is then written as it is.
bool writtenPortrait(const PlanLiveState& state) {
  const auto& remembered = state.rememberedOrientation;
  if (remembered && state.portrait == remembered->portraitWhenApplied) return remembered->planPortrait;
  return state.portrait;
}

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

double roundTo(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

nlohmann::ordered_json buildPlanJson(const PlanRecord& record, const PlanLiveState& state, std::string_view title,
                                     std::optional<std::string_view> parentSid) {
  // An empty parentSid counts as no parent, so the document is written as a plan and not as a
  // shot.
  const bool hasParent = parentSid && !parentSid->empty();
  nlohmann::ordered_json plan = nlohmann::ordered_json::object();
  plan["title"] = std::string(title);
  if (hasParent) plan["parentSid"] = std::string(*parentSid);
  if (record.tags) {
    // Tags made of whitespace alone leave the key out.
    if (std::string tags = trimmed(*record.tags); !tags.empty()) plan["tags"] = std::move(tags);
  }
  // Zero or less writes no key, and anything above 3 is written as 3.
  if (record.priority > 0) plan["priority"] = std::min(record.priority, 3);

  // Map: the view's camera, else a pending camera that counts, else the planning place.
  const bool pendingCounts = state.pendingCamera && pendingCameraCounts(*state.pendingCamera);
  common::GeoPoint target{record.latitude, record.longitude};
  if (state.mapTarget) {
    target = *state.mapTarget;
  } else if (pendingCounts) {
    target = state.pendingCamera->target;
  }
  std::optional<double> zoom = state.mapZoom;
  if (!zoom && pendingCounts) zoom = state.pendingCamera->zoom;
  std::optional<double> bearing = state.mapBearing;
  std::optional<double> tilt = state.mapTilt;
  // Angles come from the pending camera only when the target does too, so a view lacking them is
  // not combined with another camera's direction. The zoom above falls back even when the view
  // gave the target.
  if (!state.mapTarget && pendingCounts) {
    if (!bearing) bearing = state.pendingCamera->bearing;
    if (!tilt) tilt = state.pendingCamera->tilt;
  }
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  putPoint(map, target, "lat", "lng", "latW", "lngW");
  if (zoom) map["zoom"] = roundTo(*zoom, 2);
  putMapAngle(map, "bearing", bearing);
  putMapAngle(map, "tilt", tilt);
  plan["map"] = std::move(map);

  nlohmann::ordered_json tools = nlohmann::ordered_json::object();
  tools["mode"] = 3;
  if (state.cameraPin) {
    putPoint(tools, *state.cameraPin, "lat1", "lng1", "lat1W", "lng1W");
    tools["pointLocked"] = true;
  }
  if (state.scenePin) {
    putPoint(tools, *state.scenePin, "lat2", "lng2", "lat2W", "lng2W");
    tools["secondPointLocked"] = true;
  }
  tools["cameraHeightAdjustment"] = roundTo(state.cameraHeightAdjustment, 2);
  tools["cameraSurfaceHeight"] = roundTo(state.cameraSurfaceHeight, 2);
  if (state.cameraGroundElevationExplicit && state.cameraGroundElevation) {
    tools["cameraGroundElevation"] = roundTo(*state.cameraGroundElevation, 2);
  }
  const auto [sceneHeight, sceneGround] = sceneHeights(state);
  if (sceneHeight) tools["sceneHeight"] = roundTo(*sceneHeight, 2);
  if (sceneGround) tools["sceneGroundElevation"] = roundTo(*sceneGround, 2);
  tools["centerBearing"] = roundTo(state.aimAzimuth, 1);
  tools["centerElevation"] = roundTo(state.aimElevationRadians * 180 / M_PI, 1);
  const bool portrait = writtenPortrait(state);
  tools["cameraOrientation"] = portrait;
  tools["focalLength"] = roundTo(state.focalLength, 1);
  tools["focalSensorWidth"] = roundTo(state.sensorWidth, 3);
  tools["focalSensorHeight"] = roundTo(state.sensorHeight, 3);
  // The horizontal extent is the sensor's height in portrait. At focal length 35 with a 36 x 24
  // sensor the angle is about 54.4 degrees in landscape and 37.8 in portrait.
  const double dimension = portrait ? state.sensorHeight : state.sensorWidth;
  tools["horizontalAngleOfView"] = roundTo(2 * std::atan(dimension / (2 * state.focalLength)) * 180 / M_PI, 6);
  tools["aperture"] = roundTo(state.aperture, 2);
  tools["shutter"] = state.shutter;
  tools["iso"] = state.iso;
  // Tides are judged from where the camera stands; the map target serves only when no camera pin
  // is set.
  const common::GeoPoint tideReference = state.cameraPin.value_or(target);
  if (auto station = tideStationJson(state, tideReference)) tools["tideStation"] = std::move(*station);
  plan["tools"] = std::move(tools);

  nlohmann::ordered_json ephemeris = nlohmann::ordered_json::object();
  ephemeris["ephemerisName"] = state.alignmentKeys ? "Alignment" : "RiseAndSet";
  if (state.alignmentKeys && state.alignmentKeys->is_object()) {
    for (const auto& [key, value] : state.alignmentKeys->items()) {
      // The name chosen above must not be replaced by a finder key. Copying comes before the
      // assignments below, so those win when a finder key has the same name.
      if (key != "ephemerisName") ephemeris[key] = value;
    }
  }
  if (sceneHeight) ephemeris["subjectHeight"] = roundTo(*sceneHeight, 2);
  // A shot stays pinned to its own time whatever the record says.
  ephemeris["autoUpdateTime"] = hasParent ? false : record.autoUpdateTime;
  ephemeris["currentTime"] = record.time.millisecondsSinceEpoch();
  ephemeris["timeZoneOffset"] = record.time.timeZoneOffset().inMilliseconds();
  if (auto site = tideSiteName(state, tideReference)) ephemeris["tideSiteName"] = std::move(*site);
  ephemeris["sliderMode"] = 3;
  plan["ephemeris"] = std::move(ephemeris);
  return plan;
}

}  // namespace orvane::user_data
