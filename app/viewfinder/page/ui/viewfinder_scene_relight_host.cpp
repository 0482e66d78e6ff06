/*
 * Gives the relighting of a scene its access to the page: whether the scene is on show, the
 * current light, and the frames and timers to spread the work over. Relit instances replace the
 * old ones in the page state, and sceneRelit then makes the page show the scene afresh. The host
 * keeps no state of its own besides the page reference.
 */
#include "viewfinder/page/ui/viewfinder_scene_relight_host.h"

#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/core/frame_scheduler.h"
#include "viewfinder/models/model_instance.h"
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

void ViewfinderSceneRelightHost::relightMovingInstances(const SceneLighting& lighting) {
  // Relit copies: painters may still be drawing the instances they were given.
  const auto relight = [&lighting](std::vector<std::shared_ptr<ModelInstance>>& list) {
    for (std::shared_ptr<ModelInstance>& model : list) {
      // Empty entries and instances already lit with this light are left alone, so a repeated call
      // with equal light makes no copies.
      if (!model || model->litWith == lighting) continue;
      auto copy = std::make_shared<ModelInstance>(*model);
      relightModelInstance(*copy, lighting);
      model = std::move(copy);
    }
  };
  ViewfinderPageState& state = page_.state_;
  relight(state.trackVehicleInstances);
  relight(state.aircraftInstances);
  // The loaded models and buildings of the scene.
  relight(state.solids.instances);
  // Goes up on each call, even if no instance was replaced.
  ++state.solids.revision;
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

// The page is the timer's context object, so Qt drops the callback if the page is destroyed before
// the delay has passed.
void ViewfinderSceneRelightHost::afterDelay(std::chrono::milliseconds delay, std::function<void()> callback) {
  QTimer::singleShot(delay, &page_, std::move(callback));
}

std::chrono::steady_clock::time_point ViewfinderSceneRelightHost::now() const {
  return std::chrono::steady_clock::now();
}

}  // namespace orvane::viewfinder
