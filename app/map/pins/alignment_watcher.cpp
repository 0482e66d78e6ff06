/*
 * Listeners on the pins, the drag and the sky bodies ask for a check, and one evaluation at a time
 * gathers the two pin points and the sky angles and passes them to the tick rule. The rule's
 * update decides whether to beep. Because an evaluation suspends while it waits for map points,
 * requests that arrive meanwhile are folded into a single later run. All state sits in one
 * process-wide watcher.
 */
#include "map/pins/alignment_watcher.h"

#include <vector>

#include "common/context/planning_context.h"
#include "map/pins/core/pin_alignment.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_drag_state.h"
#include "platform/core/async.h"
#include "platform/services/beep_player.h"

namespace orvane::map {

namespace {

struct AlignmentWatcher {
  bool started = false;
  // Registrations of an earlier start (before a test reset) stay on the
  // process-long notifiers; they act only while their generation is current.
  int generation = 0;
  // Set for the whole evaluation, its suspensions included; pending notes that a request came in
  // during that time.
  bool busy = false;
  bool pending = false;
  AlignmentTickRule rule;
};

AlignmentWatcher& watcher() {
  static AlignmentWatcher instance;
  return instance;
}

// The pin's point, or the point under it while the user drags it.
QCoro::Task<std::optional<common::GeoPoint>> pinPointForAlert(HomeMapPinKind kind) {
  const std::optional<HomeMapDragState::PinDrag> drag = homeMapDrag().pinDrag().value();
  if (drag && pinKindOfMarkerId(drag->pinId) == kind) {
    // When the camera gives no point for the pointer position, the pin's stored location is used
    // instead.
    if (const std::optional<common::GeoPoint> under = co_await homeMapCamera().latLngAtScreenPoint(drag->screenPoint)) {
      co_return under;
    }
  }
  co_return pinLocationNotifier(kind).value();
}

QCoro::Task<> evaluateAlignmentAlert() {
  AlignmentWatcher& w = watcher();
  w.busy = true;
  // Cleared before the inputs are read, so a change during the waits below sets it again and is
  // not lost.
  w.pending = false;
  PinAlignmentInputs inputs;
  inputs.camera = co_await pinPointForAlert(HomeMapPinKind::camera);
  inputs.scene = co_await pinPointForAlert(HomeMapPinKind::scene);
  // Read after both waits, so the sky angles are the latest ones and belong together.
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  inputs.sunAltitude = numbers.sunAltitude;
  inputs.sunAzimuth = numbers.sunAzimuth;
  inputs.moonAltitude = numbers.moonAltitude;
  inputs.moonAzimuth = numbers.moonAzimuth;
  inputs.coreAltitude = numbers.coreAltitude;
  inputs.coreAzimuth = numbers.coreAzimuth;
  if (w.rule.update(evaluatePinAlignment(inputs))) platform::services::playBeep();
  w.busy = false;
  // Three requests during one run lead to one more run, which reads the newest inputs.
  if (w.pending) platform::runDetached(evaluateAlignmentAlert());
}

}  // namespace

void requestAlignmentCheck() {
  AlignmentWatcher& w = watcher();
  if (w.busy) {
    w.pending = true;
    return;
  }
  platform::runDetached(evaluateAlignmentAlert());
}

void startAlignmentWatcher() {
  AlignmentWatcher& w = watcher();
  if (w.started) return;
  w.started = true;
  // The notifiers live for the process, so the registrations are never removed.
  const auto check = [generation = w.generation] {
    if (generation == watcher().generation) requestAlignmentCheck();
  };
  cameraPinLocation().addListener(check).release();
  scenePinLocation().addListener(check).release();
  homeMapDrag().pinDrag().addListener(check).release();
  common::PlanningContext::instance().skyBodyPositions().addListener(check).release();
  requestAlignmentCheck();
}

void resetAlignmentWatcherForTesting() {
  AlignmentWatcher& w = watcher();
  // Unnamed fields fall back to their defaults, so the rule forgets its earlier evaluations as
  // well.
  w = AlignmentWatcher{.generation = w.generation + 1};
}

}  // namespace orvane::map
