#include "user_data/camera_elevation/camera_ground_resolution.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "common/geo/geodesy.h"
#include "common/markers/nearby_markers.h"
#include "common/markers/online_marker_query.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_elevation_sync.h"
#include "user_data/camera_elevation/ports.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::user_data {
namespace {

using common::CameraPinGroundState;
using common::GeoPoint;

// A lift below this is noise of the recorded height, not worth a question.
constexpr double kLiftWorthAsking = 0.1;

int& markerGeneration() {
  static int generation = 0;
  return generation;
}

QCoro::Task<std::vector<CameraElevationMatch>> savedElevationsNear(int groundGeneration, GeoPoint camera) {
  auto& ground = CameraPinGroundState::instance();
  std::shared_ptr<CameraElevationStore> store = co_await openCameraElevationStore();
  if (ground.groundCheckGeneration() != groundGeneration || !store) co_return std::vector<CameraElevationMatch>{};
  try {
    co_await ensureCameraElevationsReconciled(store);
  } catch (const std::exception& error) {
    platform::logLine(std::string("camera ground: saved elevations not synced: ") + error.what());
  }
  if (ground.groundCheckGeneration() != groundGeneration) co_return std::vector<CameraElevationMatch>{};
  try {
    co_return listCameraElevationsNear(*store, camera);
  } catch (const std::exception& error) {
    platform::logLine(std::string("camera ground: saved elevations unreadable: ") + error.what());
    co_return std::vector<CameraElevationMatch>{};
  }
}

void setCameraHeight(double height, double surfaceHeight) {
  if (const auto& publish = homeMapCameraValuesPort.get().publishCameraHeight) publish(height, surfaceHeight);
}

void clearPublishedGround(CameraPinGroundState& ground) {
  if (ground.cameraGroundElevationOverride.value()) ground.cameraGroundElevationOverride.setValue(std::nullopt);
  if (ground.appliedCameraElevation.value()) ground.appliedCameraElevation.setValue(std::nullopt);
}

int runningResolutions = 0;

// Counts a resolution for as long as its coroutine frame lives.
struct RunningResolution {
  RunningResolution() { ++runningResolutions; }
  ~RunningResolution() { --runningResolutions; }
  RunningResolution(const RunningResolution&) = delete;
  RunningResolution& operator=(const RunningResolution&) = delete;
};

// The automatic lookup publishes only while nothing better took charge.
QCoro::Task<> autoGroundLookup(int groundGeneration, GeoPoint camera) {
  const RunningResolution running;
  const auto lookup = cameraGroundHooksPort.get().autoGroundLookup;
  if (!lookup) co_return;
  const std::optional<double> found = co_await lookup(camera);
  auto& ground = CameraPinGroundState::instance();
  if (!found || ground.groundCheckGeneration() != groundGeneration || ground.explicitGroundElevationSet) co_return;
  if (ground.appliedCameraElevation.value()) co_return;
  const auto& marker = ground.cameraMarkerLink.value();
  if (marker && marker->heightIsElevation) co_return;
  ground.cameraGroundElevationOverride.setValue(found);
}

QCoro::Task<> applySavedElevation(CameraElevationMatch saved, int groundGeneration, bool keepHeight) {
  auto& ground = CameraPinGroundState::instance();
  ground.cameraMarkerLink.setValue(std::nullopt);
  ground.appliedCameraElevation.setValue(saved);
  ground.explicitGroundElevationSet = false;
  ground.cameraGroundElevationOverride.setValue(saved.elevation);
  if (keepHeight) co_return;

  const HomeMapCameraValues camera = homeMapCameraValues();
  const double adjustment = camera.cameraHeightM;
  const double surface = camera.cameraSurfaceHeightM;
  if (saved.surfaceHeight) {
    // The camera keeps its height above the surface it stands on.
    setCameraHeight(adjustment - surface + *saved.surfaceHeight, *saved.surfaceHeight);
    co_return;
  }
  if (!saved.height) co_return;
  const double above = adjustment - surface;
  const double lift = std::max(*saved.height - above, 0.0);
  const auto confirm = cameraGroundHooksPort.get().confirmCameraHeight;
  if (!confirm || lift <= kLiftWorthAsking) co_return;
  const bool accepted = co_await confirm(above + lift, adjustment);
  if (!accepted || ground.groundCheckGeneration() != groundGeneration) co_return;
  const HomeMapCameraValues answered = homeMapCameraValues();
  setCameraHeight(answered.cameraHeightM - answered.cameraSurfaceHeightM + lift, lift);
}

}  // namespace

int currentGroundMarkerGeneration() { return markerGeneration(); }

int startGroundMarkerGeneration() { return ++markerGeneration(); }

QCoro::Task<std::optional<std::vector<GroundMarkerCandidate>>> findGroundMarkersNear(int generation, GeoPoint point) {
  auto shared = common::buildingMarkersNear(point);
  auto local = common::localBuildingMarkersNear(point);
  std::vector<common::OnlineMarker> sharedRows = co_await std::move(shared);
  std::vector<common::LocalBuildingMarker> localMarkers;
  try {
    localMarkers = co_await std::move(local);
  } catch (const std::exception& error) {
    platform::logLine(std::string("camera ground: the user's markers unreadable: ") + error.what());
  }
  if (markerGeneration() != generation) co_return std::nullopt;
  const int groundGeneration = CameraPinGroundState::instance().groundCheckGeneration();
  auto hits = co_await common::rooftopMarkersUnder(point, std::move(sharedRows), std::move(localMarkers),
                                                   groundGeneration);
  if (markerGeneration() != generation) co_return std::nullopt;
  co_return hits;
}

int cameraGroundResolutionsRunning() { return runningResolutions; }

CameraGroundSearches applicationCameraGroundSearches() {
  return {.savedElevations = savedElevationsNear, .groundMarkers = findGroundMarkersNear};
}

QCoro::Task<> resolveCameraGround(bool keepHeight) {
  co_await resolveCameraGroundWith(applicationCameraGroundSearches(), keepHeight);
}

QCoro::Task<> resolveCameraGroundWith(CameraGroundSearches searches, bool keepHeight) {
  const RunningResolution running;
  auto& ground = CameraPinGroundState::instance();
  const int g = ground.startGroundCheck();
  const std::optional<GeoPoint> camera = homeMapCameraValues().cameraPin;
  if (!camera) {
    ground.explicitGroundElevationSet = false;
    clearPublishedGround(ground);
    co_return;
  }
  const int m = startGroundMarkerGeneration();

  // Both searches start before either is awaited, so they run at once; a
  // failing search only empties its part.
  auto savedSearch = searches.savedElevations(g, *camera);
  auto markerSearch = searches.groundMarkers(m, *camera);
  std::vector<CameraElevationMatch> saved;
  std::vector<GroundMarkerCandidate> markers;
  try {
    saved = co_await std::move(savedSearch);
  } catch (const std::exception& error) {
    platform::logLine(std::string("camera ground: saved elevation search failed: ") + error.what());
  }
  try {
    std::optional<std::vector<GroundMarkerCandidate>> answer = co_await std::move(markerSearch);
    if (answer) markers = std::move(*answer);
  } catch (const std::exception& error) {
    platform::logLine(std::string("camera ground: ground marker search failed: ") + error.what());
  }
  if (ground.groundCheckGeneration() != g || markerGeneration() != m) co_return;

  using Candidate = std::variant<CameraElevationMatch, GroundMarkerCandidate>;
  std::vector<Candidate> candidates(saved.begin(), saved.end());
  candidates.insert(candidates.end(), markers.begin(), markers.end());
  const auto distanceOf = [](const Candidate& c) { return std::visit([](const auto& v) { return v.distance; }, c); };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& a, const Candidate& b) { return distanceOf(a) < distanceOf(b); });

  if (!candidates.empty()) {
    if (const auto* nearest = std::get_if<CameraElevationMatch>(&candidates.front())) {
      const CameraElevationMatch chosen = *nearest;
      co_await applySavedElevation(chosen, g, keepHeight);
      co_return;
    }
  }
  if (ground.appliedCameraElevation.value()) ground.appliedCameraElevation.setValue(std::nullopt);
  std::optional<GroundMarkerCandidate> marker;
  if (!candidates.empty()) marker = std::get<GroundMarkerCandidate>(candidates.front());
  ground.cameraMarkerLink.setValue(marker);
  if (marker && marker->heightIsElevation) {
    ground.explicitGroundElevationSet = false;
    ground.cameraGroundElevationOverride.setValue(marker->height);
    co_return;
  }
  if (ground.explicitGroundElevationSet) co_return;
  if (ground.cameraGroundElevationOverride.value()) ground.cameraGroundElevationOverride.setValue(std::nullopt);
  const GeoPoint at = *camera;
  platform::runDetached(autoGroundLookup(g, at));
}

}  // namespace orvane::user_data
