#include "user_data/scene_history/scene_history.h"

namespace orvane::user_data {

SceneHistory& sceneHistory() {
  static SceneHistory history;
  return history;
}

}  // namespace orvane::user_data
