/*
 * Fills in the height and ground elevation of a newly placed scene pin. The marker step picks one
 * structure marker near the pin and stores its height and base; the saved-elevation step runs
 * beside it and is applied last, so that it overwrites what the marker gave. Both work on shared
 * map state that can change at any co_await, so they compare the scene generation, and the marker
 * step also the pin's position, before going on with results they waited for.
 */
#include "planning/map_overlays/scene_elevations.h"

#include <cmath>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/markers/nearby_markers.h"
#include "common/markers/online_marker_query.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "planning/map_overlays/core/scene_height_rules.h"
#include "platform/core/log.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_elevation_sync.h"

namespace orvane::planning {
namespace {

constexpr double kSearchDistance = 80;
constexpr int kSharedLimit = 100;
// The radius given to each of the user's own markers; shared markers bring their own.
constexpr double kLocalRadius = 5;

// The coordinates are compared exactly, so even the smallest move of the pin counts as having left
// the point.
bool stillAt(int generation, const common::GeoPoint& point) {
  if (generation != map::sceneGeneration()) return false;
  const auto scene = map::scenePinLocation().value();
  return scene && scene->latitude == point.latitude && scene->longitude == point.longitude;
}

}  // namespace

// Marker bases and saved elevations both end here, so whichever calls last decides the ground.
void setSceneGroundFromSaved(double metres) {
  map::homeMapCameraState().sceneGroundElevationExplicit = false;
  map::storeSceneGroundElevation(metres);
}

QCoro::Task<> sceneHeightFromMarkers(int generation, common::GeoPoint point, QPointer<const QWidget> view) {
  const SceneSearchExtent extent = sceneHeightSearchExtent(point);
  const common::GeoBox box{point.latitude - extent.latitude, point.longitude - extent.longitude,
                           point.latitude + extent.latitude, point.longitude + extent.longitude};
  // Both at once; the shared query answers an empty list on any failure.
  auto sharedTask = common::fetchOnlineMarkersInBounds(box, kSharedLimit);
  auto localTask = common::localHeightMarkersWithin(point, kSearchDistance);
  // Declared outside the try, so a failed read leaves an empty list and the shared markers can
  // still supply a candidate.
  std::vector<common::LocalHeightMarker> local;
  try {
    local = co_await localTask;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[scene height] the user's markers cannot be read: ") + error.what());
  }
  const std::vector<common::OnlineMarker> shared = co_await sharedTask;
  // Either query may have outlasted the pin's stay at the point.
  if (!stillAt(generation, point)) co_return;

  std::vector<SceneHeightCandidate> candidates;
  for (const auto& marker : local) {
    candidates.push_back({.title = marker.title,
                          .point = marker.point,
                          .height = marker.height,
                          .distance = marker.distance,
                          .radius = kLocalRadius,
                          .seaLevelBase = marker.seaLevelBottom,
                          .bottomHeight = marker.groundBottom});
  }
  for (const auto& marker : shared) {
    const common::GeoPoint at{marker.latitude, marker.longitude};
    if (auto candidate = sharedSceneCandidate(marker.name, at, marker.height, marker.heightAboveGround,
                                              marker.fromSeaLevel, marker.radius,
                                              common::haversineDistanceMeters(point, at))) {
      candidates.push_back(std::move(*candidate));
    }
  }
  const std::optional<SceneHeightCandidate> chosen = chooseSceneHeightCandidate(std::move(candidates));
  if (!chosen) co_return;
  const double height = sceneHeightOf(*chosen);
  map::saveSceneHeight(height);
  if (chosen->height > 0 && stillAt(generation, point)) {
    // The notice names the height the scene got, the clamped one.
    SceneHeightCandidate told = *chosen;
    told.height = height;
    // The widget may be gone after the waits; the QPointer then gives null instead of a dangling
    // pointer.
    map::announceSceneHeightFromMarker(generation, point, told, view.data());
  }
  // A base above sea level needs no terrain and takes precedence over one above the ground.
  if (chosen->seaLevelBase) {
    setSceneGroundFromSaved(*chosen->seaLevelBase);
  } else if (chosen->bottomHeight && *chosen->bottomHeight != 0) {
    // The terrain is looked up at the marker, not at the pin, since the base is measured from
    // there: terrain 120 and base 15 give a ground of 135. The lookup suspends, hence another
    // check before storing.
    const std::optional<double> terrain = co_await geodata::lookupElevation(chosen->point);
    if (terrain && stillAt(generation, point)) setSceneGroundFromSaved(*terrain + *chosen->bottomHeight);
  }
}

QCoro::Task<> applySceneElevations(int generation, common::GeoPoint point, QPointer<const QWidget> view) {
  // A QCoro task runs as soon as it is created, so the marker queries are under way while the
  // store opens.
  auto markerStep = sceneHeightFromMarkers(generation, point, view);
  const auto store = co_await user_data::openCameraElevationStore();
  if (generation != map::sceneGeneration()) co_return;
  std::optional<common::CameraElevationMatch> saved;
  if (store) {
    try {
      co_await user_data::ensureCameraElevationsReconciled(store);
    } catch (const std::exception& error) {
      // The rows already stored still count.
      platform::logLine(std::string("[scene height] saved elevations not synced: ") + error.what());
    }
    if (generation != map::sceneGeneration()) co_return;
    saved = user_data::findCameraElevation(*store, point);
  }
  if (!saved) {
    map::sceneAppliedElevation().setValue(std::nullopt);
    co_await markerStep;
    co_return;
  }
  // The marker step must have finished before the saved values are set, or its ground and height
  // could land on top of them.
  co_await markerStep;
  if (generation != map::sceneGeneration()) co_return;
  // A saved spot is the user's own word: it wins over a building marker's ground and height.
  map::sceneAppliedElevation().setValue(saved);
  setSceneGroundFromSaved(saved->elevation);
  // A saved spot without a height leaves the marker's height standing.
  if (saved->height) map::saveSceneHeight(*saved->height);
}

}  // namespace orvane::planning
