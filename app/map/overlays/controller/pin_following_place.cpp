#include "map/overlays/controller/pin_following_place.h"

#include <QTimer>
#include <chrono>
#include <vector>

#include "common/context/follow_device_place.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_layer_registry.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

QTimer& pinFollowTimer() {
  // Lives for the process, like the listeners that restart it.
  static QTimer* timer = [] {
    auto* made = new QTimer;
    made->setSingleShot(true);
    made->setInterval(600ms);
    QObject::connect(made, &QTimer::timeout, [] { syncPlanningPlaceWithPins(); });
    return made;
  }();
  return *timer;
}

// A burst of changes gives one update, 600 ms after the last one.
void restartPinFollowTimer() { pinFollowTimer().start(); }

}  // namespace

platform::ValueNotifier<bool>& viewfinderHoldsPlanningPlace() {
  static platform::ValueNotifier<bool> holds{false};
  return holds;
}

platform::ValueNotifier<bool>& viewfinderModeActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

namespace {

// Empty until the rule is installed; kept for the process, like the timer.
std::vector<platform::ListenerHandle>& pinFollowListeners() {
  static auto* listeners = new std::vector<platform::ListenerHandle>;
  return *listeners;
}

}  // namespace

void followPinsWithPlanningPlace() {
  std::vector<platform::ListenerHandle>& listeners = pinFollowListeners();
  if (!listeners.empty()) return;
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &cameraPinLocation(), &scenePinLocation(), &selectedPin(), &viewfinderModeActive()}) {
    listeners.push_back(source->addListener(restartPinFollowTimer));
  }
  // Listening leaves the counter as it is.
  listeners.push_back(homeMapCamera().idleRevisionChanges().addListener(restartPinFollowTimer));
}

common::GeoPoint sceneLocation() {
  const std::optional<common::GeoPoint>& camera = cameraPinLocation().value();
  if (common::isValidLatLng(camera)) return *camera;
  return defaultViewerLocation();
}

void syncPlanningPlaceWithPins() {
  if (common::followDevicePlaceFlag().value()) return;
  if (viewfinderHoldsPlanningPlace().value()) return;
  const common::GeoPoint candidate = viewfinderModeActive().value() ? sceneLocation() : activePinLocation();
  // (0, 0) is what the fallback answers while it knows no place.
  if (!common::isValidLatLng(candidate) || (candidate.latitude == 0 && candidate.longitude == 0)) return;
  if (common::PlanningContext::instance().place().value() == candidate) return;
  common::setPlanningLocation(candidate);
}

bool pinFollowPending() { return pinFollowTimer().isActive(); }

void cancelPinFollowForTesting() { pinFollowTimer().stop(); }

void forgetPinFollowingForTesting() {
  pinFollowListeners().clear();
  viewfinderHoldsPlanningPlace().setValue(false);
  viewfinderModeActive().setValue(false);
}

namespace {

// The first home map host installs the rule that keeps the planning place on
// the pins; it adds no layer of its own.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "pin_following_place",
    .place = MapLayerPlace::mapHost,
    .create = [](const MapLayerSetup&) -> std::unique_ptr<MapLayer> {
      followPinsWithPlanningPlace();
      return nullptr;
    },
});

}  // namespace

}  // namespace orvane::map
