#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::user_data {

// What a saved plan carries that is not read from the live state: made fresh
// for every save.
struct PlanRecord {
  std::string title;
  // The planning time.
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  // The planning place, degrees WGS-84; the map centre when neither a map
  // view nor a pending camera gives one.
  double latitude = 0;
  double longitude = 0;
  // Free text as the user typed it.
  std::optional<std::string> tags{};
  // The plan follows the current time instead of a pinned planning time.
  bool autoUpdateTime = false;
  // 0..3, 0 = no priority.
  int priority = 0;
};

// The live planning state the plan writer reads; each member defaults to the
// initial value of the state it mirrors. Heights in metres, angles in
// degrees unless named otherwise.
struct PlanLiveState {
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
  double cameraHeightAdjustment = 1.5;
  double cameraSurfaceHeight = 0;
  std::optional<double> cameraGroundElevation{};
  bool cameraGroundElevationExplicit = false;
  std::optional<double> sceneHeight{};
  std::optional<double> sceneGroundElevation{};
  bool sceneGroundElevationExplicit = false;
  // The terrain under the current scene pin.
  std::optional<double> sceneTerrainElevation{};
  double aimAzimuth = 0;
  double aimElevationRadians = 0;
  bool portrait = false;
  // Set when a plan was opened without applying its orientation: the plan's
  // orientation and the one current at that moment.
  struct RememberedOrientation {
    bool planPortrait = false;
    bool portraitWhenApplied = false;
  };
  std::optional<RememberedOrientation> rememberedOrientation{};
  double focalLength = 35;
  double sensorWidth = 36;
  double sensorHeight = 24;
  double aperture = 8.0;
  double shutter = 0.008;
  std::int64_t iso = 100;
  // The attached map view's camera (target none without a view).
  std::optional<common::GeoPoint> mapTarget{};
  std::optional<double> mapZoom{};
  std::optional<double> mapBearing{};
  std::optional<double> mapTilt{};
  // The home map's pending camera, when one is stored.
  struct PendingCamera {
    common::GeoPoint target{};
    double zoom = 0;
    double bearing = 0;
    double tilt = 0;
  };
  std::optional<PendingCamera> pendingCamera{};
  // The selected tide station and tide site.
  struct TideStation {
    std::string provider;
    std::string id;
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    std::string name;
  };
  std::optional<TideStation> tideStation{};
  struct TideSite {
    std::string text;  // the tab-separated record
    common::GeoPoint point{};
  };
  std::optional<TideSite> tideSite{};
  // The alignment finder's keys in their order, present only while the home
  // tool is the finder and its save hook is installed.
  std::optional<nlohmann::ordered_json> alignmentKeys{};
};

}  // namespace orvane::user_data
