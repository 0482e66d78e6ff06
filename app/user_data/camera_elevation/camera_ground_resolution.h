#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/camera_marker_candidate.h"
#include "common/terrain/camera_elevation_match.h"

namespace orvane::user_data {

class CameraElevationStore;

// The ground under the camera pin: a saved camera elevation whose radius
// covers the pin, a marker the pin stands in whose height counts from sea
// level, an explicit value (a plan, the user) or the automatic lookup of the
// 3D view, whichever is nearest and available. Runs on the UI loop; every
// resolution carries generations and drops its result when a newer one began.

using common::CameraElevationMatch;

// A marker the camera stands in: name, height (0 or more), from-sea-level
// flag and distance from the camera, metres.
using GroundMarkerCandidate = common::CameraMarkerHit;

// The two searches a resolution runs at the same time; each answers an empty
// list on failure or when its generation is stale.
struct CameraGroundSearches {
  std::function<QCoro::Task<std::vector<CameraElevationMatch>>(int groundGeneration, common::GeoPoint camera)>
      savedElevations{};
  std::function<QCoro::Task<std::optional<std::vector<GroundMarkerCandidate>>>(int markerGeneration,
                                                                              common::GeoPoint camera)>
      groundMarkers{};
};

// The searches of the application: the camera elevation cache and the
// user's and shared building markers.
CameraGroundSearches applicationCameraGroundSearches();

// Resolves and publishes the ground under the camera pin with the
// application's searches. With keepHeight the camera height stays as it is.
QCoro::Task<> resolveCameraGround(bool keepHeight = false);

// The same with the given searches.
QCoro::Task<> resolveCameraGroundWith(CameraGroundSearches searches, bool keepHeight);

// How many resolutions (and the terrain lookups they start) are still
// running; they run detached, so the process waits for them before it ends.
int cameraGroundResolutionsRunning();

// The marker generation of the process; grows with every resolution that has
// a camera point and with every pin placement that asks for none.
int currentGroundMarkerGeneration();
// Starts a new marker generation and returns it.
int startGroundMarkerGeneration();

// The markers whose footprint holds the point, nearest first; none when
// `markerGeneration` is no longer current.
QCoro::Task<std::optional<std::vector<GroundMarkerCandidate>>> findGroundMarkersNear(int markerGeneration,
                                                                                    common::GeoPoint point);

}  // namespace orvane::user_data
