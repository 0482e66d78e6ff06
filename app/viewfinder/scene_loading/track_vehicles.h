#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_timeline.h"
#include "viewfinder/scene_loading/scene_vehicles.h"

namespace orvane::viewfinder {

// Where the vehicles of the user's tracks come from: the track index (its
// first load, the visible tracks in display order, a track's timeline), the
// aircraft types (their load, the icon class and length of a type code) and
// the vehicle models (by name, high detail or not).
struct TrackVehicleSources {
  std::function<QCoro::Task<>()> ready;
  std::function<std::vector<user_data::Track>()> visibleTracks;
  std::function<QCoro::Task<std::optional<user_data::TrackTimeline>>(std::string id)> timeline;
  std::function<std::string(const std::string& typeCode)> typeIconClass;
  std::function<std::optional<double>(const std::string& typeCode)> typeLength;
  std::function<std::shared_ptr<const common::MeshModel>(const std::string& name, bool highDetail)> model;
  // 1970-01-01 00:00 in the device's zone (ms since the epoch), the origin
  // of launch tracks' times.
  std::int64_t launchOriginMs = 0;
};

// The app's sources: the user's track index, the aircraft feature's type
// table (through the aircraft overlay port; without it every flight is an
// airliner of 39.47 m) and the vehicle model assets.
TrackVehicleSources appTrackVehicleSources();

// The model and length of a track's vehicle `elapsed` seconds after its
// launch origin (a rocket's stage by its separation, 156 s when the track
// gives none; a flight's by its aircraft type), none for trails.
struct TrackVehicleShape {
  std::string model;
  double length = 0;
};
std::optional<TrackVehicleShape> trackVehicleShape(const user_data::Track& track, double elapsed,
                                                   const TrackVehicleSources& sources);

// The vehicles of the visible tracks (trails left out) at the context's
// time: each track sampled there with an absolute altitude gets its model,
// oriented along the track, tinted when sunlit, lifted by the track's
// refraction and cut where the ground hides it, with its title as label.
// High detail when the view is telephoto and exactly one track qualifies.
// Tracks without a timeline, sample, absolute altitude, model or visible
// face are left out.
QCoro::Task<SceneVehicles> buildTrackVehicles(VehicleSceneContext context, TrackVehicleSources sources);

}  // namespace orvane::viewfinder
