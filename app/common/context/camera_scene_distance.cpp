#include "common/context/camera_scene_distance.h"

namespace orvane::common::inline context {

platform::ValueNotifier<std::optional<double>>& cameraSceneDistance() {
  static platform::ValueNotifier<std::optional<double>> distance{std::nullopt};
  return distance;
}

}  // namespace orvane::common::context
