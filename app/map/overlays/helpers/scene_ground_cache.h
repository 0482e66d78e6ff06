#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "map/overlays/helpers/core/scene_plan_values.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The ground elevation looked up under the scene pin, for the scene values a
// saved plan records. It follows the scene pin once first asked; each new
// point asks the terrain grid (within `gridLimit`) and, when that fails or
// gives nothing, the elevation providers. An answer that arrives after the
// pin moved again is dropped. UI loop.
class SceneGroundCache {
 public:
  static constexpr std::chrono::milliseconds kGridLimit{8000};

  explicit SceneGroundCache(map::HomeMapCameraState& state = map::homeMapCameraState(),
                            std::chrono::milliseconds gridLimit = kGridLimit);
  ~SceneGroundCache();
  SceneGroundCache(const SceneGroundCache&) = delete;
  SceneGroundCache& operator=(const SceneGroundCache&) = delete;

  // Starts following the scene pin (the first call) and looks the ground up
  // when the pin stands elsewhere than the cached point.
  void refreshSceneGroundCache();
  // The scene height and ground elevation a saved plan records now.
  ScenePlanValues sceneValuesForPlan();

  const std::optional<common::GeoPoint>& point() const { return point_; }
  const std::optional<double>& lookedUpGround() const { return ground_; }
  int generation() const { return generation_; }

 private:
  QCoro::Task<> lookUp(common::GeoPoint point, int generation);

  map::HomeMapCameraState& state_;
  std::chrono::milliseconds gridLimit_;
  std::optional<common::GeoPoint> point_;
  std::optional<double> ground_;
  int generation_ = 0;
  bool listening_ = false;
  platform::ListenerHandle pinListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application's cache, made on first use.
SceneGroundCache& sceneGroundCache();

}  // namespace orvane::map
