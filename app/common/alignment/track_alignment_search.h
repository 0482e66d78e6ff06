#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "base/date_time.h"

namespace orvane::common::inline alignment {

// The alignment finder's search run for a track target (a recorded path with
// times): the camera spots from which the track lines up with the terrain.

// One timed sample of a track.
struct TimedTrackSample {
  GeoPoint point;
  base::DateTime time;
  // Metres above sea level, or above the ground under the point when
  // `aboveGround`; none for an object on the ground.
  std::optional<double> altitude{};
  bool aboveGround = false;
};

// A track's timed path, as the user tracks load it.
struct TimedTrackPath {
  std::vector<TimedTrackSample> samples;
  base::DateTime firstTime;
  base::DateTime lastTime;
};

// The terrain the finder prepared around the camera point: the elevation
// tiles behind an opaque handle, the radius of the search it chose, and the
// ground elevation at a point (none where the terrain has none).
struct PreparedAlignmentTerrain {
  std::shared_ptr<const void> terrain;
  double radiusMetres = 0;
  std::string elevationSource;
  std::function<std::optional<double>(const GeoPoint& point)> elevationAt;
};

// What the terrain preparation is asked for.
struct AlignmentTerrainRequest {
  GeoPoint cameraPoint;
  bool flatTarget = false;
  double observerHeight = 0;      // metres above the ground
  double targetAboveTerrain = 0;  // metres
  double targetHeight = 0;        // metres
  double maxElevation = 0;        // degrees, the highest elevation angle searched
};

// The query of the track search.
struct TrackAlignmentQuery {
  GeoPoint cameraPoint;
  TimedTrackPath path;
  double utcOffsetHours = 0;
  double targetHeight = 0;
  double maxElevation = 0;
  double observerHeight = 0;
  double terrainRadiusMetres = 0;
  // Spots from which terrain behind the target hides the object are left out.
  bool requireClearView = true;
  int sampleLimit = 4000;
  double spotSpacingMetres = 20;
};

// One camera spot the search found.
struct TrackAlignmentSpot {
  GeoPoint point;
  double distance = 0;  // metres
  base::DateTime time;
  double azimuth = 0;    // degrees
  double elevation = 0;  // degrees
};

// The finder's settings at the start of a run.
struct AlignmentFinderSnapshot {
  std::int64_t generation = 0;
  double searchSurfaceHeight = 0;  // metres
  double trackMaxElevation = 0;    // degrees
};

// The finder page running the search, with its cancel token.
struct TrackAlignmentFinder {
  // The page is gone or the run's cancel token is set.
  std::function<bool()> isCancelled{};
  std::function<bool()> isPageShown{};
  // Shows the message of the key (with the track's name where it has one).
  std::function<void(std::string_view key, std::optional<std::string> name)> showMessage{};
  std::function<AlignmentFinderSnapshot()> settings{};
  std::function<void()> markSearching{};
  std::function<void(double progress)> reportProgress{};
  std::function<void(const std::vector<TrackAlignmentSpot>& spots)> updateResults{};
};

// The track chosen as the target.
struct SelectedTrack {
  std::string id;
  std::string name;
};

// Runs the search for a track target seen from the camera point: loads the
// track's timed path ("align_snack_track_needs_time" without one), stops with
// "align_snack_flat_terrain_target" when the target has no height above the
// terrain, prepares the terrain, runs the track query and, while the run is
// current and the finder's settings unchanged, publishes and frames the spots
// or tells that none was found. Stops silently once cancelled (checked after
// every awaited step); the steps' errors pass to the caller.
QCoro::Task<> runTrackAlignmentSearch(TrackAlignmentFinder finder, GeoPoint cameraPoint, bool flatTarget,
                                      SelectedTrack track, double targetHeight);

}  // namespace orvane::common::alignment
