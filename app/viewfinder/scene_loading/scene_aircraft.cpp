/*
 * Turns the live aircraft of the feed into model instances and labels for the scene on screen. A
 * refresh first decides whether aircraft belong on the page at all, then gathers the candidates,
 * places them one by one and swaps both page lists in a single state change. The work may suspend
 * while the aircraft types load, so the page's busy flag keeps a second refresh out and the
 * `alive` pointer is tested before the page is touched again. Everything read from the feed, the
 * types and the models comes through the source functions handed in.
 */
#include "viewfinder/scene_loading/scene_aircraft.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/date_time.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "common/sky/core/point_sunlight.h"
#include "map/selection/tracks/core/track_shapes.h"
#include "viewfinder/models/vehicle_model_instance.h"
#include "viewfinder/models/vehicle_models.h"
#include "viewfinder/overlays/aircraft_overlay_feed.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene/planning_time_lighting.h"
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"
#include "viewfinder/scene_loading/core/aircraft_transit_filter.h"
#include "viewfinder/scene_loading/scene_load_host.h"
#include "viewfinder/scene_loading/track_vehicles_refresh.h"

namespace orvane::viewfinder {

namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kAheadMetres = 3000;

// The selected aircraft gets past the filter and is still drawn when the ground hides all of it,
// so the choice travels with the aircraft.
struct Candidate {
  common::LiveAircraft aircraft;
  bool selected = false;
};

// Places one aircraft, or returns null to leave it out. `label` is written only after the last
// null return, so it holds nothing of use unless an instance comes back.
std::shared_ptr<ModelInstance> placeAircraft(const Candidate& candidate, const VehicleSceneContext& context,
                                             const SceneAircraftSources& sources, bool highDetail,
                                             VehicleLabel& label) {
  const common::LiveAircraft& aircraft = candidate.aircraft;
  const std::string iconClass = sources.iconClass ? sources.iconClass(aircraft) : "airliner";
  const std::shared_ptr<const common::MeshModel> model =
      sources.model(map::aircraftPositionIcon(iconClass), highDetail);
  if (!model) return nullptr;
  // Only the flown copy gives position, track and speeds; the icon class and type code are read
  // from the feed's own record.
  const common::LiveAircraft flown =
      sources.deadReckon ? sources.deadReckon(aircraft, sources.deadReckoningSeconds()) : aircraft;
  // An unknown altitude passes this test and becomes 0 m below, while a known one of 0 ft or less
  // counts as on the ground. 10000 ft gives 3048 m.
  const std::optional<double> feet = firstAltitudeFeet(flown);
  if (feet && *feet <= 0) return nullptr;
  const double altitude = feet.value_or(0) * kFeetToMetres;
  const VehicleOffset offset =
      vehicleOffset(flown.latitude, flown.longitude, altitude, context.cameraLatitude, context.cameraLongitude,
                    context.cameraAltitude, context.metresPerDegreeLongitude);
  // An empty type code, no lookup function or an unknown type all end in the default model length.
  const std::optional<double> typeLength =
      !aircraft.typeCode.empty() && sources.typeLength ? sources.typeLength(aircraft.typeCode) : std::nullopt;
  const double length =
      leastApparentLength(typeLength.value_or(kDefaultVehicleModelLength), offset, kAircraftLeastSpan);
  const bool sunlit =
      common::isPointSunlit(offset.east, offset.north, context.sunAzimuth, context.sunAltitude, offset.up);
  // Without a track the aircraft points north, and the label's ahead point lies north of it too.
  const double heading = flown.track.value_or(0);
  const std::string name = common::aircraftDisplayName(flown);
  VehiclePlacement placement{.cameraLatitude = context.cameraLatitude,
                             .cameraLongitude = context.cameraLongitude,
                             .cameraAltitude = context.cameraAltitude,
                             .latitude = flown.latitude,
                             .longitude = flown.longitude,
                             .altitude = altitude,
                             .length = length,
                             .heading = heading,
                             .roll = 0,
                             .pitch = aircraftPitchDegrees(flown.groundSpeed, flown.verticalRate),
                             .tintAmount = sunlit ? kSunlitVehicleTint : 0,
                             .refraction = std::nullopt,
                             .groundAt = context.groundAt};
  std::shared_ptr<ModelInstance> instance = placeVehicleInstance(context.lighting, *model, name, placement);
  // A null instance can mean that the ground hides the whole aircraft. The selected one gets a
  // second try without the ground lookup, which draws it uncut.
  if (!instance && candidate.selected && placement.groundAt) {
    placement.groundAt = nullptr;
    instance = placeVehicleInstance(context.lighting, *model, name, placement);
  }
  if (!instance) return nullptr;
  const common::ApparentPosition seen =
      common::apparentDirectionToPoint(altitude, context.cameraAltitude, flown.latitude, context.cameraLatitude,
                                       flown.longitude, context.cameraLongitude);
  // The point ahead keeps the aircraft's own altitude, so climb or descent does not bend the
  // label's direction.
  const common::GeoPoint ahead = common::destinationPoint({flown.latitude, flown.longitude}, kAheadMetres, heading);
  const common::ApparentPosition aheadSeen =
      common::apparentDirectionToPoint(altitude, context.cameraAltitude, ahead.latitude, context.cameraLatitude,
                                       ahead.longitude, context.cameraLongitude);
  label = {.east = seen.east,
           .north = seen.north,
           .up = seen.up,
           .label = name,
           .aheadEast = aheadSeen.east,
           .aheadNorth = aheadSeen.north,
           .aheadUp = aheadSeen.up};
  return instance;
}

}  // namespace

// The feed is asked anew at each call of the lambdas, but the port's functions are copied here,
// once. A port filled in later needs a new set of sources.
SceneAircraftSources appSceneAircraftSources() {
  SceneAircraftSources sources;
  sources.layerActive = [] { return aircraftOverlayFeed().running(); };
  sources.snapshot = [] { return aircraftOverlayFeed().feedCopy().aircraft; };
  sources.deadReckoningSeconds = [] { return aircraftOverlayFeed().secondsSinceFeedCopy(base::DateTime::now()); };
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  // Left empty without an extrapolation, and placeAircraft then uses the position as the feed
  // reported it.
  if (port.extrapolateAircraft) sources.deadReckon = port.extrapolateAircraft;
  sources.typesLoaded = port.aircraftTypesLoaded;
  sources.iconClass = port.aircraftIconName;
  sources.typeLength = port.aircraftTypeLength;
  sources.model = [](const std::string& name, bool highDetail) { return loadVehicleModel(name, highDetail); };
  return sources;
}

// The arguments come by value because the coroutine may suspend: they then live in its frame,
// whatever the caller does meanwhile.
QCoro::Task<SceneVehicles> buildSceneAircraft(std::optional<std::set<std::string>> filter, VehicleSceneContext context,
                                              std::vector<common::LiveAircraft> extra,
                                              std::optional<std::string> selectedId, SceneAircraftSources sources) {
  if (!sources.layerActive()) co_return SceneVehicles{};
  std::vector<Candidate> candidates;
  std::set<std::string> extraIds;
  for (common::LiveAircraft& aircraft : extra) {
    // The id is noted before the aircraft is moved away below.
    extraIds.insert(aircraft.id);
    const bool selected = selectedId && aircraft.id == *selectedId;
    candidates.push_back({std::move(aircraft), selected});
  }
  for (common::LiveAircraft& aircraft : sources.snapshot()) {
    // An aircraft in both lists is taken once, from the extra ones.
    if (extraIds.contains(aircraft.id)) continue;
    const bool selected = selectedId && aircraft.id == *selectedId;
    // Selection goes by `id`, the filter by `icao`. A filter that is present but empty lets only
    // the selected aircraft through.
    if (!selected && filter && !filter->contains(aircraft.icao)) continue;
    candidates.push_back({std::move(aircraft), selected});
  }
  // With nobody to place there is no need to wait for the types.
  if (candidates.empty()) co_return SceneVehicles{};
  // Icon classes and type lengths are looked up during placement, so the types must be loaded
  // first.
  if (sources.typesLoaded) co_await sources.typesLoaded();
  // Counted before placement drops any: two candidates, one of them on the ground, still get the
  // plain models.
  const bool highDetail = context.telephoto && candidates.size() == 1;
  SceneVehicles out;
  for (const Candidate& candidate : candidates) {
    VehicleLabel label;
    // Both lists grow together, so an instance and its label share an index.
    if (std::shared_ptr<ModelInstance> instance = placeAircraft(candidate, context, sources, highDetail, label)) {
      out.instances.push_back(std::move(instance));
      out.labels.push_back(std::move(label));
    }
  }
  co_return std::move(out);
}

QCoro::Task<> refreshSceneAircraft(SceneLoadHost& host, SceneAircraftRefreshSources sources,
                                   std::weak_ptr<const void> alive) {
  ViewfinderPageState& state = host.loadState();
  if (!state.mounted || !state.scene) co_return;
  // Empty lists cause no state change, so repeated refreshes with nothing to show leave the page
  // alone.
  const auto clearLists = [&] {
    if (state.aircraftInstances.empty() && state.aircraftLabels.empty()) return;
    host.changeLoadState([](ViewfinderPageState& next) {
      next.aircraftInstances.clear();
      next.aircraftLabels.clear();
    });
  };
  const SceneAircraftMode mode = sources.mode();
  if (!sources.pageShowsAircraft() || mode == SceneAircraftMode::off) {
    clearLists();
    co_return;
  }
  // Holds the scene through the wait below, even if a reset takes it off the page meanwhile.
  const std::shared_ptr<const ScenePreview> terrain = state.scene;
  VehicleSceneContext context = vehicleSceneContextOf(*terrain);
  // Comes before the live test because that test asks whether the layer is active, which for the
  // app's sources means a running feed.
  sources.startFeed(context.cameraLatitude, context.cameraLongitude, context.cameraAltitude);
  const bool live = isLivePlanningTime(sources.planningTimeMs(), sources.nowMs()) && sources.aircraft.layerActive();
  if (!live) {
    clearLists();
    co_return;
  }
  // There is no suspension between this test and setting the flag, so two refreshes on the UI loop
  // cannot both get past it.
  if (state.aircraftRefreshBusy) co_return;
  state.aircraftRefreshBusy = true;
  const std::array<double, 4> bodies = sources.sunAndMoon();
  std::optional<std::set<std::string>> filter;
  // In the other mode the filter stays absent and passes all. The third value of a body tells
  // whether it stands at altitude 0 or higher: a Sun at -3 degrees gives false.
  if (mode == SceneAircraftMode::transits) {
    filter = transitAircraftIds(sources.skyEntries(), {bodies[0], bodies[1], bodies[1] >= 0},
                                {bodies[2], bodies[3], bodies[3] >= 0});
  }
  context.telephoto = sources.viewFocalLength() >= kTelephotoFocalLength;
  context.lighting = currentSceneLighting(state.terrainDynamicLighting);
  context.timeMs = sources.nowMs();
  context.sunAzimuth = bodies[0];
  context.sunAltitude = bodies[1];
  SceneVehicles vehicles;
  try {
    vehicles =
        co_await buildSceneAircraft(std::move(filter), context, {}, sources.selectedAircraftId(), sources.aircraft);
  } catch (...) {
    // `state` belongs to the page, so it may be written only while `alive` holds.
    if (!alive.expired()) state.aircraftRefreshBusy = false;
    throw;
  }
  if (alive.expired()) co_return;
  if (!state.mounted) {
    state.aircraftRefreshBusy = false;
    co_return;
  }
  host.changeLoadState([&](ViewfinderPageState& next) {
    next.aircraftInstances = std::move(vehicles.instances);
    next.aircraftLabels = std::move(vehicles.labels);
  });
  // The busy flag is still set here, so a refresh asked for from within the following does not
  // start a second build.
  if (sources.followSelectedAircraft) sources.followSelectedAircraft();
  state.aircraftRefreshBusy = false;
}

}  // namespace orvane::viewfinder
