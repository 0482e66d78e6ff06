#include "map/overlays/helpers/scene_ground_cache.h"

#include <exception>

#include "map/overlays/helpers/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {

SceneGroundCache::SceneGroundCache(user_data::HomeMapCameraState& state) : state_(state) {}

SceneGroundCache::~SceneGroundCache() {
  *alive_ = false;
  pinListener_.remove();
}

SceneGroundCache& sceneGroundCache() {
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
  ++generation_;
  point_ = point;
  ground_.reset();
  if (point) platform::runDetached(lookUp(*point, generation_));
}

QCoro::Task<> SceneGroundCache::lookUp(common::GeoPoint point, int generation) {
  const auto& lookup = sceneGroundLookupPort.get().sceneGroundLookup;
  if (!lookup) co_return;
  const auto alive = alive_;
  std::optional<double> ground;
  try {
    ground = co_await lookup(point);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[plan] scene ground probe failed: ") + error.what());
    co_return;
  }
  if (!*alive || generation != generation_) co_return;
  ground_ = ground;
}

ScenePlanValues SceneGroundCache::sceneValuesForPlan() {
  refreshSceneGroundCache();
  return scenePlanValues(state_.sceneHeightM.value(), state_.sceneGroundElevationM.value(),
                         state_.sceneGroundElevationExplicit, ground_);
}

}  // namespace orvane::map
