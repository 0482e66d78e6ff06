#include "viewfinder/scene_loading/retained_scene.h"

#include <utility>

namespace orvane::viewfinder {

std::optional<RetainedScene>& retainedSceneSlot() {
  static std::optional<RetainedScene> slot;
  return slot;
}

std::function<std::chrono::system_clock::time_point()>& retainedSceneClock() {
  static std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
  return clock;
}

std::optional<RetainedScene> takeRetainedScene() { return std::exchange(retainedSceneSlot(), std::nullopt); }

void retainScene(RetainedScene entry) { retainedSceneSlot() = std::move(entry); }

}  // namespace orvane::viewfinder
