/*
 * Builds the 3D vehicles and labels for the user's visible tracks at one moment. A first pass
 * awaits each track's timeline and keeps those with an absolute altitude at that time; a second
 * turns each kept sample into a model, a length, a placed instance and a label. The split is
 * needed because the level of detail depends on how many samples were kept. Data is reached
 * through TrackVehicleSources, whose app version reads the track index, the aircraft port and the
 * model assets.
 */
#include "viewfinder/scene_loading/track_vehicles.h"

#include <utility>

#include "base/date_time.h"
#include "common/geo/local_frames.h"
#include "common/sky/core/point_sunlight.h"
#include "map/selection/tracks/core/track_shapes.h"
#include "user_data/tracks/track_index.h"
#include "viewfinder/models/vehicle_model_instance.h"
#include "viewfinder/models/vehicle_models.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {

namespace {

using user_data::KmlAltitudeMode;
using user_data::Track;
using user_data::TrackKind;
using user_data::TrackPosition;

// A true result guarantees that both the position and its altitude hold a value, which
// buildTrackVehicles relies on when it dereferences them. Altitudes in another mode are rejected,
// as they are not heights that can be compared with the camera's.
bool airborne(const std::optional<TrackPosition>& position) {
  return position && position->altitudeMode == KmlAltitudeMode::absolute && position->altitude.has_value();
}

}  // namespace

// The lambdas fetch the aircraft port at each call instead of capturing it, and test its functions
// before use because they may be empty.
TrackVehicleSources appTrackVehicleSources() {
  TrackVehicleSources sources;
  // Finishes when the track index is loaded and, if the port offers it, the aircraft types too. It
  // must be awaited before the other sources are asked.
  sources.ready = []() -> QCoro::Task<> {
    co_await user_data::trackIndex().ensureLoaded();
    const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
    if (port.aircraftTypesLoaded) co_await port.aircraftTypesLoaded();
  };
  sources.visibleTracks = [] { return user_data::trackIndex().listVisibleTracks(); };
  sources.timeline = [](std::string id) { return user_data::trackIndex().loadTrackTimeline(std::move(id)); };
  sources.typeIconClass = [](const std::string& typeCode) {
    const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
    return port.aircraftIconName ? port.aircraftIconName(common::LiveAircraft{.typeCode = typeCode})
                                 : std::string("airliner");
  };
  // None leaves the choice of a length to trackVehicleLength.
  sources.typeLength = [](const std::string& typeCode) -> std::optional<double> {
    const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
    return port.aircraftTypeLength ? port.aircraftTypeLength(typeCode) : std::nullopt;
  };
  sources.model = [](const std::string& name, bool highDetail) { return loadVehicleModel(name, highDetail); };
  // Local midnight, not UTC: in a zone two hours ahead of UTC this is -7,200,000.
  sources.launchOriginMs = base::DateTime::local(1970).millisecondsSinceEpoch();
  return sources;
}

std::optional<TrackVehicleShape> trackVehicleShape(const Track& track, double elapsed,
                                                   const TrackVehicleSources& sources) {
  const std::string typeCode = track.type.value_or("");
  // The icon class is looked up only for flights; other kinds pass "airliner" along, and
  // positionIconName also gets the track and the elapsed time to choose from.
  const std::string iconClass =
      track.kind == TrackKind::flight && sources.typeIconClass ? sources.typeIconClass(typeCode) : "airliner";
  const std::optional<std::string> model = map::positionIconName(track, elapsed, iconClass);
  if (!model) return std::nullopt;
  // Looked up by the model just chosen, so a rocket's length follows its stage.
  const std::optional<double> rocketLength = track.kind == TrackKind::rocket ? rocketModelLength(*model) : std::nullopt;
  // An empty type code is not looked up.
  const std::optional<double> typeLength =
      !typeCode.empty() && sources.typeLength ? sources.typeLength(typeCode) : std::nullopt;
  return TrackVehicleShape{*model, trackVehicleLength(track.length, rocketLength, typeLength)};
}

// Context and sources are taken by value because the coroutine still uses them after its
// suspensions, when a caller's temporaries may be gone.
QCoro::Task<SceneVehicles> buildTrackVehicles(VehicleSceneContext context, TrackVehicleSources sources) {
  co_await sources.ready();
  // Must stay alive and unchanged to the end: the samples below point into this vector.
  const std::vector<Track> tracks = sources.visibleTracks();
  struct Sampled {
    const Track* track;
    TrackPosition position;
    std::int64_t start;
    std::int64_t end;
  };
  std::vector<Sampled> sampled;
  for (const Track& track : tracks) {
    // Trails are dropped first, so their timelines are not loaded.
    if (track.kind == TrackKind::trail) continue;
    // Timelines are awaited one after another, which keeps the samples in the order of the visible
    // tracks.
    const std::optional<user_data::TrackTimeline> timeline = co_await sources.timeline(track.id);
    if (!timeline) continue;
    const std::optional<TrackPosition> position = timeline->interpolatePosition(context.timeMs);
    if (!airborne(position)) continue;
    sampled.push_back({&track, *position, track.recordedStart, track.recordedEnd});
  }
  // The count is taken before shapes, models and instances are checked. With two samples, of which
  // one later turns out to have no model, the other is still built without high detail.
  const bool highDetail = context.telephoto && sampled.size() == 1;
  SceneVehicles out;
  for (const Sampled& s : sampled) {
    const Track& track = *s.track;
    const TrackPosition& at = s.position;
    const double altitude = *at.altitude;
    // One angle serves both the instance and its label, so the two are lifted alike.
    const double refraction = trackRefractionAngle(altitude, context.cameraAltitude, at.latitude, at.longitude,
                                                   context.cameraLatitude, context.cameraLongitude);
    const double elapsed = trackElapsedSeconds(s.start, s.end, sources.launchOriginMs, at.fraction);
    const std::optional<TrackVehicleShape> shape = trackVehicleShape(track, elapsed, sources);
    if (!shape) continue;
    // The offset from the camera feeds the rocket's least length and the sunlight test; the
    // instance itself is placed from latitude, longitude and altitude.
    const VehicleOffset offset =
        vehicleOffset(at.latitude, at.longitude, altitude, context.cameraLatitude, context.cameraLongitude,
                      context.cameraAltitude, context.metresPerDegreeLongitude);
    // Only rockets have their length adjusted for their distance from the camera; other vehicles
    // keep their own.
    const double length =
        track.kind == TrackKind::rocket ? leastApparentLength(shape->length, offset, kRocketLeastSpan) : shape->length;
    const std::shared_ptr<const common::MeshModel> model = sources.model(shape->model, highDetail);
    if (!model) continue;
    // Tested at the vehicle's own place and height, so an aircraft can be tinted as sunlit while
    // the ground below it is dark.
    const bool sunlit =
        common::isPointSunlit(offset.east, offset.north, context.sunAzimuth, context.sunAltitude, offset.up);
    const std::string name = track.title.empty() ? "Track" : track.title;
    std::shared_ptr<ModelInstance> instance = placeVehicleInstance(context.lighting, *model, name,
                                                                   {.cameraLatitude = context.cameraLatitude,
                                                                    .cameraLongitude = context.cameraLongitude,
                                                                    .cameraAltitude = context.cameraAltitude,
                                                                    .latitude = at.latitude,
                                                                    .longitude = at.longitude,
                                                                    .altitude = altitude,
                                                                    .length = length,
                                                                    .heading = at.heading,
                                                                    .roll = at.bankAngle,
                                                                    .pitch = at.climbAngle,
                                                                    .tintAmount = sunlit ? kSunlitVehicleTint : 0,
                                                                    .refraction = refraction,
                                                                    .groundAt = context.groundAt});
    // Skips the label as well, so instances and labels keep the same count and order.
    if (!instance) continue;
    out.instances.push_back(std::move(instance));
    // The label uses the apparent direction, with the refraction, to sit where the vehicle is
    // seen.
    const common::ApparentPosition seen =
        common::apparentDirectionToPoint(altitude, context.cameraAltitude, at.latitude, context.cameraLatitude,
                                         at.longitude, context.cameraLongitude, refraction);
    out.labels.push_back({.east = seen.east, .north = seen.north, .up = seen.up, .label = name});
  }
  co_return std::move(out);
}

}  // namespace orvane::viewfinder
