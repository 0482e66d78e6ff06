/*
 * Keeps the ground elevation looked up for the scene pin's current point and feeds it to
 * scenePlanValues. A refresh clears the old answer and starts a detached lookUp, which stores its
 * result later if the cache still lives and generation_ has not moved on. Saving a plan does not
 * wait for it: until an answer is in, the values are computed without a looked-up ground.
 */
#include "map/overlays/helpers/scene_ground_cache.h"

#include <exception>

#include "map/overlays/helpers/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {

SceneGroundCache::SceneGroundCache(map::HomeMapCameraState& state, std::chrono::milliseconds gridLimit)
    : state_(state), gridLimit_(gridLimit) {}

SceneGroundCache::~SceneGroundCache() {
  *alive_ = false;
  pinListener_.remove();
}

SceneGroundCache& sceneGroundCache() {
  // Allocated and never deleted, so its destructor does not run at exit.
  static auto* cache = new SceneGroundCache();
  return *cache;
}

void SceneGroundCache::refreshSceneGroundCache() {
  if (!listening_) {
    listening_ = true;
    pinListener_ = state_.scenePinPoint.addListener([this] { refreshSceneGroundCache(); });
  }
  const std::optional<common::GeoPoint> point = state_.scenePinPoint.value();
  if (point == point_) return;
  // Raised before the new lookup starts, so that one still under way for the old point fails its
  // generation check.
  ++generation_;
  point_ = point;
  ground_.reset();
  if (point) platform::runDetached(lookUp(*point, generation_));
}

QCoro::Task<> SceneGroundCache::lookUp(common::GeoPoint point, int generation) {
  const SceneGroundLookupPort port = sceneGroundLookupPort.get();
  const auto alive = alive_;
  std::optional<double> ground;
  if (port.groundElevationLookup) {
    try {
      ground = co_await platform::withTimeout(port.groundElevationLookup(point.latitude, point.longitude), gridLimit_);
    } catch (const std::exception& error) {
      // Counts as no answer: the providers are asked instead.
      platform::logLine(std::string("[plan] scene ground probe failed: ") + error.what());
    }
  }
  // An elevation of 0 counts as an answer; only an empty optional leads to the providers.
  if (!ground && port.sceneGroundLookup) {
    try {
      ground = co_await port.sceneGroundLookup(point);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[plan] scene ground probe failed: ") + error.what());
      co_return;
    }
  }
  // The alive flag is tested first, since generation_ must not be read once the cache is gone.
  if (!*alive || generation != generation_) co_return;
  ground_ = ground;
}

ScenePlanValues SceneGroundCache::sceneValuesForPlan() {
  refreshSceneGroundCache();
  return scenePlanValues(state_.sceneHeightM.value(), state_.sceneGroundElevationM.value(),
                         state_.sceneGroundElevationExplicit, ground_);
}

}  // namespace orvane::map
