#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/live_aircraft.h"
#include "common/models/core/mesh_model.h"
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"
#include "viewfinder/scene_loading/scene_vehicles.h"

namespace orvane::viewfinder {

class SceneLoadHost;

// Where the live aircraft of the scene come from: whether the aircraft layer
// is active (the overlay's feed runs), the feed's aircraft with the seconds
// they are flown on to now, the flight of one aircraft, the aircraft types
// (their load, the icon class of an aircraft, the length of a type code) and
// the vehicle models.
struct SceneAircraftSources {
  std::function<bool()> layerActive;
  std::function<std::vector<common::LiveAircraft>()> snapshot;
  std::function<double()> deadReckoningSeconds;
  std::function<common::LiveAircraft(const common::LiveAircraft& aircraft, double seconds)> deadReckon;
  std::function<QCoro::Task<>()> typesLoaded;
  std::function<std::string(const common::LiveAircraft& aircraft)> iconClass;
  std::function<std::optional<double>(const std::string& typeCode)> typeLength;
  std::function<std::shared_ptr<const common::MeshModel>(const std::string& name, bool highDetail)> model;
};

// The app's sources: the aircraft overlay's feed and port, and the vehicle
// model assets.
SceneAircraftSources appSceneAircraftSources();

// The live aircraft of the scene: the extra aircraft, then the feed's others
// that are selected or pass `filter` (ICAO ids; none passes all), each flown
// on to now, left out on the ground (altitude 0 ft or less; an unknown
// altitude stands at sea level) or without a model, sized at least 0.08
// degree, tinted when sunlit, pitched by its climb and cut where the ground
// hides it (a selected aircraft wholly hidden is drawn whole), labelled with
// its display name and the point 3000 m ahead.
QCoro::Task<SceneVehicles> buildSceneAircraft(std::optional<std::set<std::string>> filter, VehicleSceneContext context,
                                              std::vector<common::LiveAircraft> extra,
                                              std::optional<std::string> selectedId, SceneAircraftSources sources);

// What the refresh of the scene's aircraft reads besides the page: the
// planning time and now (ms since the epoch), the Sun and the Moon, the
// aircraft mode ("off", all, transits), the page's own permission, the
// start of the overlay feed for the camera, the sky entries of the feed, the
// selected aircraft, the page's focal length and the following of the
// selected aircraft.
enum class SceneAircraftMode { off, all, transits };
struct SceneAircraftRefreshSources {
  std::function<std::int64_t()> planningTimeMs;
  std::function<std::int64_t()> nowMs;
  std::function<SceneAircraftMode()> mode;
  std::function<bool()> pageShowsAircraft;
  std::function<void(double latitude, double longitude, double altitude)> startFeed;
  std::function<std::vector<LiveAircraftSkyEntry>()> skyEntries;
  // Sun then Moon: azimuth, altitude (degrees).
  std::function<std::array<double, 4>()> sunAndMoon;
  std::function<std::optional<std::string>()> selectedAircraftId;
  std::function<double()> viewFocalLength;
  std::function<void()> followSelectedAircraft;
  SceneAircraftSources aircraft;
};

// Brings the page's aircraft lists up to now: cleared when the page does
// not show aircraft or the planning time lies 90 s or more from now (the
// feed is still started then), else rebuilt by buildSceneAircraft (in
// transits mode only the aircraft near the Sun or the Moon) and replaced in
// one state change, after which the page follows the selected aircraft. A
// refresh asked for while one runs is dropped. `alive` expires with the
// page; a failure clears the busy flag and reaches the caller. UI loop.
QCoro::Task<> refreshSceneAircraft(SceneLoadHost& host, SceneAircraftRefreshSources sources,
                                   std::weak_ptr<const void> alive);

}  // namespace orvane::viewfinder
