#include "common/state/background_work_centre.h"

#include "platform/core/microtask_queue.h"

namespace orvane::common::inline state {

BackgroundWorkCentre& BackgroundWorkCentre::instance() {
  // Never destroyed: views and work of every kind hold on to it until exit.
  static BackgroundWorkCentre* centre = createBackgroundWorkCentre().release();
  return *centre;
}

platform::ListenerHandle BackgroundWorkCentre::addListener(std::function<void()> listener) {
  return listeners.add(std::move(listener));
}

void initBackgroundWorkCentre(BackgroundWorkCentre& centre) {
  centre.listeners.clear();
  centre.notifyScheduled = false;
  centre.disposed = false;
  centre.activities.clear();
  centre.cancelCallbacks.clear();
}

std::unique_ptr<BackgroundWorkCentre> createBackgroundWorkCentre() {
  auto centre = std::make_unique<BackgroundWorkCentre>();
  initBackgroundWorkCentre(*centre);
  return centre;
}

void scheduleBackgroundWorkNotify(BackgroundWorkCentre& centre) {
  if (centre.disposed || centre.notifyScheduled) return;
  centre.notifyScheduled = true;
  platform::scheduleMicrotask([&centre] {
    centre.notifyScheduled = false;
    if (!centre.disposed) centre.listeners.notify();
  });
}

void disposeBackgroundWorkCentre(BackgroundWorkCentre& centre) {
  centre.disposed = true;
  centre.listeners.clear();
}

}  // namespace orvane::common::state
