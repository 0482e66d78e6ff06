#include "viewfinder/page/ui/viewfinder_scene_relight_host.h"

#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/core/frame_scheduler.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/scene/planning_time_lighting.h"

namespace orvane::viewfinder {

ViewfinderPageState& ViewfinderSceneRelightHost::relightState() { return page_.state_; }

bool ViewfinderSceneRelightHost::sceneShown() const {
  const ViewfinderPageState& state = page_.state_;
  return state.mounted && state.pageActive() && state.background == ViewfinderBackground::synthetic;
}

SceneLighting ViewfinderSceneRelightHost::sceneLighting(bool dynamicLighting) const {
  return currentSceneLighting(dynamicLighting);
}

void ViewfinderSceneRelightHost::relightMovingInstances(const SceneLighting&) {
  // The page holds no track-vehicle or live-aircraft instances in its scene
  // yet; when it does, they are relit here, vehicles first.
}

void ViewfinderSceneRelightHost::sceneRelit() {
  // The scene object stays; its canvas takes it again to paint the new colours.
  page_.shownScene_.reset();
  page_.rebuild();
}

void ViewfinderSceneRelightHost::afterNextFrame(std::function<void()> callback) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(callback));
  frames.scheduleFrame();
}

void ViewfinderSceneRelightHost::afterDelay(std::chrono::milliseconds delay, std::function<void()> callback) {
  QTimer::singleShot(delay, &page_, std::move(callback));
}

std::chrono::steady_clock::time_point ViewfinderSceneRelightHost::now() const {
  return std::chrono::steady_clock::now();
}

}  // namespace orvane::viewfinder
