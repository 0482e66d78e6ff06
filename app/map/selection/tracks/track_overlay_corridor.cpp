// The corridor half of the track overlay: the ground band from which the
// active track's object is seen in front of the Sun and the Moon.
#include <algorithm>
#include <utility>

#include "map/overlays/core/track_corridor_shapes.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/tracks/ports.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

constexpr std::uint32_t kSunColour = 0xFFFF871Du;
constexpr std::uint32_t kMoonColour = 0xFF408CFFu;

std::vector<TransitCorridorPoint> shapePoints(const std::vector<CorridorSample>& samples) {
  std::vector<TransitCorridorPoint> points;
  for (const CorridorSample& s : samples) points.push_back({s.latitude, s.longitude, s.azimuth, s.halfWidth});
  return points;
}

}  // namespace

// Emptying the corridor together with its shapes also stops refreshCorridorForElevation, which
// returns early while both bodies are empty. After this, only a fresh call of rebuildCorridor
// brings a corridor back.
void TrackOverlay::clearCorridor() {
  homeMapItems().removeOverlayShapes(kTrackCorridorOwner);
  corridor_ = {};
  corridorElevation_.reset();
}

// The caller passes the generation, and this method only compares it. The track and timeline
// iterators are used only before the first await, because the containers behind them may change
// while the coroutine is suspended; the points are carried on in `input`.
QCoro::Task<> TrackOverlay::rebuildCorridor(std::int64_t generation) {
  const std::optional<std::string>& active = activeTrackId().value();
  const auto track = active ? std::find_if(lastTracks_.begin(), lastTracks_.end(),
                                           [&](const user_data::Track& t) { return t.id == *active; })
                            : lastTracks_.end();
  const auto timeline = active ? timelinesById_.find(*active) : timelinesById_.end();
  const auto& compute = trackCorridorPort.get().computeTrackCorridor;
  // Trails walk on the ground; only flights and rockets in time cross the Sun.
  if (track == lastTracks_.end() || track->kind == user_data::TrackKind::trail || timeline == timelinesById_.end() ||
      !compute) {
    clearCorridor();
    co_return;
  }
  CorridorInput input{.points = corridorPoints(timeline->second)};
  if (input.points.size() < 2) {
    clearCorridor();
    co_return;
  }
  std::optional<double> elevation = homeMapPinSettings().cameraGroundElevationM().value();
  if (!elevation) {
    // Where the camera stands, else what the map looks at, else where the
    // track begins.
    if (const auto& lookup = trackCorridorPort.get().lookupGroundElevation) {
      const common::GeoPoint first{input.points.front().latitude, input.points.front().longitude};
      const common::GeoPoint at =
          cameraPinLocation().value().value_or(homeMapCamera().currentCameraTarget().value_or(first));
      elevation = co_await lookup(at.latitude, at.longitude);
      // A stale run returns without clearing, since the shapes on the map may by now belong to the
      // newer run.
      if (!started_ || generation != generation_) co_return;
    }
  }
  // Without any elevation the ground counts as 0 m. The clamp works in metres and the input in
  // kilometres, so a clamped 250 m is passed on as 0.25.
  input.groundKm = clampCorridorGround(elevation.value_or(0)) / 1000.0;
  // Both captures are copies, so the worker never touches the overlay's own state.
  SunMoonCorridor corridor = co_await platform::runInBackground([compute, input] { return compute(input); });
  if (!started_ || generation != generation_) co_return;
  // Kept unclamped and possibly null, as the base against which refreshCorridorForElevation
  // measures the next change.
  corridorElevation_ = elevation;
  corridor_ = std::move(corridor);
  std::vector<MapPolyline> lines;
  std::vector<MapPolygon> zones;
  buildTrackCorridorShapes(lines, zones, "sun", shapePoints(corridor_.sun), kSunColour);
  buildTrackCorridorShapes(lines, zones, "moon", shapePoints(corridor_.moon), kMoonColour);
  if (lines.empty() && zones.empty()) {
    clearCorridor();
    co_return;
  }
  homeMapItems().setOverlayShapes(kTrackCorridorOwner, std::move(lines), std::move(zones));
}

// Raising the generation makes a corridor run still in flight fail its check, so two runs can't
// both publish.
void TrackOverlay::refreshCorridorForElevation() {
  if (!started_ || !activeTrackId().value() || (corridor_.sun.empty() && corridor_.moon.empty())) return;
  const std::optional<double> elevation = homeMapPinSettings().cameraGroundElevationM().value();
  if (!elevation || !corridorElevationMoved(corridorElevation_, *elevation)) return;
  platform::runDetached(rebuildCorridor(++generation_));
}

}  // namespace orvane::map
