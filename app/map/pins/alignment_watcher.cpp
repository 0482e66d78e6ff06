#include "map/pins/alignment_watcher.h"

#include <vector>

#include "common/context/planning_context.h"
#include "map/pins/core/pin_alignment.h"
#include "platform/services/share_sheet.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {

namespace {

struct AlignmentWatcher {
  bool started = false;
  bool running = false;
  bool rerunPending = false;
  AlignmentTickRule rule;
  std::vector<platform::ListenerHandle> listeners;
};

AlignmentWatcher& watcher() {
  static AlignmentWatcher instance;
  return instance;
}

void checkAlignment() {
  AlignmentWatcher& w = watcher();
  w.running = true;
  w.rerunPending = false;
  const auto& camera = user_data::homeMapCameraState();
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  PinAlignmentInputs inputs;
  inputs.camera = camera.cameraPinPoint.value();
  inputs.scene = camera.scenePinPoint.value();
  inputs.sunAltitude = numbers.sunAltitude;
  inputs.sunAzimuth = numbers.sunAzimuth;
  inputs.moonAltitude = numbers.moonAltitude;
  inputs.moonAzimuth = numbers.moonAzimuth;
  inputs.coreAltitude = numbers.coreAltitude;
  inputs.coreAzimuth = numbers.coreAzimuth;
  if (w.rule.update(evaluatePinAlignment(inputs))) {
    platform::services::playHaptic(platform::services::HapticKind::success);
  }
  w.running = false;
  if (w.rerunPending) checkAlignment();
}

}  // namespace

void requestAlignmentCheck() {
  AlignmentWatcher& w = watcher();
  if (w.running) {
    w.rerunPending = true;
    return;
  }
  checkAlignment();
}

void startAlignmentWatcher() {
  AlignmentWatcher& w = watcher();
  if (w.started) return;
  w.started = true;
  auto& camera = user_data::homeMapCameraState();
  w.listeners.push_back(camera.cameraPinPoint.addListener(requestAlignmentCheck));
  w.listeners.push_back(camera.scenePinPoint.addListener(requestAlignmentCheck));
  w.listeners.push_back(common::PlanningContext::instance().skyBodyPositions().addListener(requestAlignmentCheck));
  requestAlignmentCheck();
}

}  // namespace orvane::map
