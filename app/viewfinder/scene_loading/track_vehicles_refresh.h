#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene_loading/scene_vehicles.h"

namespace orvane::viewfinder {

struct ScenePreview;
class SceneLoadHost;

// What the refresh of the track vehicles reads besides the page: the
// planning time (ms since the epoch), the Sun's azimuth and altitude
// (degrees), the page's focal length equivalent (mm; 0 for views that are
// not rectilinear) and the build of the vehicles.
struct TrackVehiclesRefreshSources {
  std::function<std::int64_t()> planningTimeMs;
  std::function<std::pair<double, double>()> sunDirection;
  std::function<double()> viewFocalLength;
  std::function<QCoro::Task<SceneVehicles>(VehicleSceneContext context)> build;
};

// The planning context's time and Sun, the page's focal length and
// buildTrackVehicles over the app's tracks.
TrackVehiclesRefreshSources appTrackVehiclesRefreshSources(std::function<double()> viewFocalLength);

// What a scene's terrain gives the placing of vehicles: its camera point,
// metres per degree of longitude, eye altitude and ground.
VehicleSceneContext vehicleSceneContextOf(const ScenePreview& terrain);

// The focal length equivalent (mm) from which a view counts as telephoto.
inline constexpr double kTelephotoFocalLength = 200;

// Brings the page's track vehicles up to the planning time for `terrain`,
// one pass at a time: while a refresh runs a call only asks it for one more
// pass. A pass publishes its vehicles (one state change) only while the page
// is shown, `terrain` is still its scene, the page's vehicle generation is
// the one the pass began with and the planning time has not moved; a moved
// time makes another pass, the others end the refresh. `alive` expires with
// the page. A failing build ends the refresh and reaches the caller. UI loop.
QCoro::Task<> refreshTrackVehicles(SceneLoadHost& host, std::shared_ptr<const ScenePreview> terrain,
                                   SceneLighting lighting, TrackVehiclesRefreshSources sources,
                                   std::weak_ptr<const void> alive);

}  // namespace orvane::viewfinder
