/*
 * Keeps a page's track vehicles in step with the planning time by building them in passes, of
 * which one runs at a time. Each pass notes the time and vehicle generation, awaits the build,
 * then compares them with the page before it publishes. Control is shared through flags in the
 * page state: one marks a running refresh, the other asks it for another pass.
 */
#include "viewfinder/scene_loading/track_vehicles_refresh.h"

#include <exception>
#include <utility>

#include "common/context/planning_context.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/scene_load_host.h"
#include "viewfinder/scene_loading/track_vehicles.h"

namespace orvane::viewfinder {

// Time and Sun are read from the planning context at each call, so every pass sees their current
// values.
TrackVehiclesRefreshSources appTrackVehiclesRefreshSources(std::function<double()> viewFocalLength) {
  return {
      .planningTimeMs =
          [] { return common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(); },
      .sunDirection =
          [] {
            const auto& numbers = common::context::PlanningContext::instance().skyBodyPositions().numbers();
            return std::pair<double, double>{numbers.sunAzimuth, numbers.sunAltitude};
          },
      .viewFocalLength = std::move(viewFocalLength),
      .build =
          [](VehicleSceneContext context) { return buildTrackVehicles(std::move(context), appTrackVehicleSources()); }};
}

// Fills in only what depends on the terrain; refreshTrackVehicles adds the lighting, time, Sun and
// telephoto flag.
VehicleSceneContext vehicleSceneContextOf(const ScenePreview& terrain) {
  const TerrainMesh& mesh = terrain.inputs.baseMesh;
  VehicleSceneContext context;
  context.cameraAltitude = terrain.eyeAltitude;
  context.cameraLatitude = mesh.originLatitude;
  context.cameraLongitude = mesh.originLongitude;
  context.metresPerDegreeLongitude = mesh.metresPerDegreeLongitude;
  if (mesh.heightSampler) {
    // Captures copies, so the function does not depend on `terrain` staying alive. It turns metres
    // from the origin back into degrees: 556.6 m north adds 0.005° of latitude.
    context.groundAt = [sampler = mesh.heightSampler, latitude = mesh.originLatitude, longitude = mesh.originLongitude,
                        perDegree = mesh.metresPerDegreeLongitude](double east, double north) {
      return sampler(latitude + north / 111320, longitude + east / perDegree);
    };
  }
  return context;
}

QCoro::Task<> refreshTrackVehicles(SceneLoadHost& host, std::shared_ptr<const ScenePreview> terrain,
                                   SceneLighting lighting, TrackVehiclesRefreshSources sources,
                                   std::weak_ptr<const void> alive) {
  ViewfinderPageState& state = host.loadState();
  // Leaves only the request behind; the running refresh goes on with its own terrain and lighting.
  if (state.trackVehiclesRunning) {
    state.trackVehiclesRerun = true;
    co_return;
  }
  if (!terrain) co_return;
  state.trackVehiclesRunning = true;
  VehicleSceneContext context = vehicleSceneContextOf(*terrain);
  context.lighting = lighting;
  do {
    // Cleared before the build is awaited, so a request arriving during it survives until the
    // loop's condition.
    state.trackVehiclesRerun = false;
    const std::int64_t generation = state.vehicleGeneration;
    const std::int64_t time = sources.planningTimeMs();
    state.telephoto = sources.viewFocalLength() >= kTelephotoFocalLength;
    context.telephoto = state.telephoto;
    context.timeMs = time;
    std::tie(context.sunAzimuth, context.sunAltitude) = sources.sunDirection();
    SceneVehicles vehicles;
    try {
      vehicles = co_await sources.build(context);
    } catch (...) {
      // `state` belongs to the page, which may have gone during the await, so `alive` is checked
      // before it is touched. Clearing the flag lets a later call start again.
      if (!alive.expired()) state.trackVehiclesRunning = false;
      throw;
    }
    if (alive.expired()) co_return;
    // The result belongs to a scene or generation no longer shown, so it is dropped and the
    // refresh ends.
    if (!state.mounted || state.scene != terrain || state.vehicleGeneration != generation) {
      state.trackVehiclesRunning = false;
      co_return;
    }
    // Vehicles built for a time that has since moved are dropped, and another pass builds them for
    // the new one.
    if (sources.planningTimeMs() == time) {
      host.changeLoadState([&](ViewfinderPageState& next) {
        next.trackVehicleInstances = std::move(vehicles.instances);
        next.trackVehicleLabels = std::move(vehicles.labels);
      });
    } else {
      state.trackVehiclesRerun = true;
    }
  } while (state.trackVehiclesRerun && state.mounted);
  state.trackVehiclesRunning = false;
}

}  // namespace orvane::viewfinder
