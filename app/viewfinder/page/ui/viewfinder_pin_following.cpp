/*
 * Keeps the viewfinder's scene at the home map's camera pin through two listeners, one on the
 * pin's place and one on the drag. During a drag, screen points go through a throttle to an
 * asynchronous conversion, and the places that come back move the eye. A drop or the drag's end
 * raises the throttle's generation, which discards a conversion still under way.
 */
#include "viewfinder/page/ui/viewfinder_pin_following.h"

#include <QPointer>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "common/context/planning_context.h"
#include "map/overlays/markers/core/marker_layer_layout.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_drag_state.h"
#include "platform/core/async.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

// A camera point this close to the scene's is the scene's.
constexpr double kSamePointDegrees = 2e-6;

// The drag's screen points are turned into places one at a time; a point
// that comes meanwhile waits, and only the newest is followed.
struct DragThrottle {
  // Raised when following stops; a conversion started under another number is not followed.
  int generation = 0;
  bool converting = false;
  std::optional<common::PlanePoint> pending;
};

bool canFollowPins(const ViewfinderPageState& state) {
  return state.mapLinkMode || (state.params.followPinsEnabled && state.pageActive());
}

void followCameraPinPoint(ViewfinderPage& page, const common::GeoPoint& point) {
  const ViewfinderPageState& state = page.state();
  if (!state.mounted || !state.pinDragActive || !canFollowPins(state) || !state.scene) return;
  // When the move is not taken, the sky keeps its place too, so eye and sky stay together.
  if (!page.sceneLoads().movePinDrag(point)) return;
  common::SkyBodyPositions& sky = common::context::PlanningContext::instance().skyBodyPositions();
  sky.setLocation(point.latitude, point.longitude);
  platform::runDetached(common::requestSkyBodyRefresh(sky));
}

QCoro::Task<> convertDragPoints(QPointer<ViewfinderPage> page, std::shared_ptr<DragThrottle> throttle) {
  throttle->converting = true;
  while (throttle->pending) {
    // Taken out before the wait, so a newer point can fill the slot: if B and then C arrive while
    // A is converted, C replaces B and B is never converted.
    const common::PlanePoint screen = *throttle->pending;
    throttle->pending.reset();
    const int generation = throttle->generation;
    const std::optional<common::GeoPoint> point = co_await map::homeMapCamera().latLngAtScreenPoint(screen);
    if (!page || generation != throttle->generation) break;
    if (point) followCameraPinPoint(*page, *point);
  }
  throttle->converting = false;
}

// The pin was dropped or the drag ended: the scene loads at the pin's place.
void stopLiveFollow(ViewfinderPage& page, DragThrottle& throttle) {
  // Raised even when no drag is active here, so a conversion under way cannot move the eye
  // afterwards.
  ++throttle.generation;
  throttle.pending.reset();
  if (!page.state().pinDragActive) return;
  page.sceneLoads().endPinDrag();
  page.update([](ViewfinderPageState&) {});
}

}  // namespace

std::vector<platform::ListenerHandle> installPinFollowing(ViewfinderPage& page) {
  QPointer<ViewfinderPage> self(&page);
  // Shared by the drag listener, the pin listener and the running coroutine, so it outlives
  // whichever of them ends first.
  auto throttle = std::make_shared<DragThrottle>();
  std::vector<platform::ListenerHandle> listening;
  listening.push_back(map::cameraPinLocation().addListener([self, throttle] {
    if (!self || !self->state().mounted) return;
    if (self->state().pinDragActive) {
      // Remembers that this drag's pin has landed, so further drag values are ignored until the
      // drag itself clears.
      self->update([](ViewfinderPageState& state) { state.pinDragEnded = true; });
      stopLiveFollow(*self, *throttle);
      return;
    }
    // The camera point moved away from the scene's: a reload after the frame.
    const std::optional<common::GeoPoint> now = viewfinderCameraPoint(self->state().params);
    const std::optional<common::GeoPoint>& shown = self->state().sceneLocation;
    // A page opened with a place of its own does not follow the pin.
    if (!now || self->state().skyOnly() || self->state().params.location) return;
    // Both differences must be within 0.000002 degrees, about 0.2 m of latitude; a move of 0.00001
    // degrees reloads.
    if (shown && std::abs(now->latitude - shown->latitude) <= kSamePointDegrees &&
        std::abs(now->longitude - shown->longitude) <= kSamePointDegrees) {
      return;
    }
    self->sceneLoads().scheduleReloadAfterFrame();
  }));
  listening.push_back(map::homeMapDrag().pinDrag().addListener([self, throttle] {
    if (!self || !self->state().mounted) return;
    const std::optional<map::HomeMapDragState::PinDrag>& drag = map::homeMapDrag().pinDrag().value();
    if (!drag) {
      self->update([](ViewfinderPageState& state) { state.pinDragEnded = false; });
      stopLiveFollow(*self, *throttle);
      return;
    }
    if (!canFollowPins(self->state()) || self->state().pinDragEnded) return;
    if (drag->pinId != map::kCameraPinMarkerId) return;
    self->sceneLoads().beginPinDrag();
    // The drag may not have been taken up, so the state is asked before a point is queued.
    if (!self->state().pinDragActive) return;
    throttle->pending = drag->screenPoint;
    // A running conversion loop picks the pending point up itself, so a second one is not started.
    if (!throttle->converting) platform::runDetached(convertDragPoints(self, throttle));
  }));
  return listening;
}

}  // namespace orvane::viewfinder
