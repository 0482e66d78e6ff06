/*
 * Keeps the lines of the user's tracks on the home map in step with the user-data store. attach
 * registers a change listener and starts a first rebuild; each rebuild loads the index, gathers
 * the samples track by track and publishes all lines at once. Rebuilds can overlap at their
 * awaits, so generation_ marks the newest one and the older ones give up.
 */
#include "map/overlays/tracks/track_overlay.h"

#include <exception>
#include <string>

#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {

TrackOverlay& TrackOverlay::instance() {
  static TrackOverlay overlay;
  return overlay;
}

void TrackOverlay::attach() {
  if (attached_) return;
  attached_ = true;
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  listeners_.push_back(service.changes().addListener([this, &service] {
    if (service.changes().hasChangesOfKind(user_data::OrvaneUserDataKind::track)) platform::runDetached(rebuild());
  }));
  platform::runDetached(rebuild());
}

void TrackOverlay::detach() {
  listeners_.clear();
  attached_ = false;
  // A rebuild still waiting sees the new number when it resumes and stops, so it cannot put lines
  // back after they are removed below.
  ++generation_;
  HomeMapController::instance().items().removeOverlayShapes(kOwner);
}

QCoro::Task<> TrackOverlay::rebuild() {
  if (!attached_) co_return;
  // If rebuild 4 is waiting when rebuild 5 starts, 4 finds generation_ at 5 after its await and
  // returns without publishing.
  const std::int64_t generation = ++generation_;
  std::vector<MapPolyline> lines;
  try {
    user_data::TrackIndex& index = user_data::trackIndex();
    // The store changed under the index: read it whole again.
    co_await index.load();
    if (generation != generation_) co_return;
    // The loop works on its own copy, since the index may be loaded again while a track's samples
    // are awaited.
    const std::vector<user_data::Track> tracks = index.tracks();
    for (const user_data::Track& track : tracks) {
      if (!track.visible || track.regionDigest) continue;
      auto reading = index.loadTrackSamples(track.id);
      const std::optional<std::vector<user_data::KmlPoint>> samples = co_await std::move(reading);
      if (generation != generation_) co_return;
      // A line needs two points; a track with fewer, or without samples, is left out and the rest
      // are still drawn.
      if (!samples || samples->size() < 2) continue;
      MapPolyline line;
      line.id = std::string(kOwner) + "_" + track.id + "_0";
      for (const user_data::KmlPoint& point : *samples) line.points.push_back({point.latitude, point.longitude});
      line.colour = kLineColour;
      line.width = kLineWidth;
      lines.push_back(std::move(line));
    }
  } catch (const std::exception& error) {
    // The lines shown stay; the next change reads again.
    platform::logLine(std::string("[tracks] track overlay update failed: ") + error.what());
    co_return;
  }
  if (generation != generation_) co_return;
  HomeMapController::instance().items().setOverlayShapes(kOwner, std::move(lines), {});
}

}  // namespace orvane::map
