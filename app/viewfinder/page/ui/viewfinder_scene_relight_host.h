#pragma once

#include "viewfinder/scene_loading/scene_relight.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// What a viewfinder page offers the relight of its scene: its state, the
// current light, its frames and timers, and a redraw.
class ViewfinderSceneRelightHost final : public SceneRelightHost {
 public:
  explicit ViewfinderSceneRelightHost(ViewfinderPage& page) : page_(page) {}

  ViewfinderPageState& relightState() override;
  bool sceneShown() const override;
  SceneLighting sceneLighting(bool dynamicLighting) const override;
  void relightMovingInstances(const SceneLighting& lighting) override;
  void sceneRelit() override;
  void afterNextFrame(std::function<void()> callback) override;
  void afterDelay(std::chrono::milliseconds delay, std::function<void()> callback) override;
  std::chrono::steady_clock::time_point now() const override;

 private:
  ViewfinderPage& page_;
};

}  // namespace orvane::viewfinder
