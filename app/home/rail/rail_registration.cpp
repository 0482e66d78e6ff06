#include "home/rail/rail_registration.h"

#include <QWidget>
#include <optional>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "home/rail/ports.h"
#include "home/shell/camera_framing.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "map/surface/home_map_selection.h"

namespace orvane::home {
namespace {

// The attached map view's camera and size; none while no view is attached.
std::optional<common::MapViewSnapshot> homeMapView() {
  const map::HomeMapCamera& camera = map::homeMapCamera();
  const auto* view = dynamic_cast<const QWidget*>(camera.attachedMapView());
  if (view == nullptr) return std::nullopt;
  common::MapViewSnapshot snapshot;
  snapshot.centre = camera.currentCameraTarget();
  snapshot.zoom = camera.currentCameraZoom();
  snapshot.width = view->width();
  snapshot.height = view->height();
  snapshot.bottomInset = mapReserveNotifier().value();
  snapshot.bearingDegrees = camera.cameraOrientation().value().bearing;
  snapshot.tiltDegrees = camera.cameraOrientation().value().tilt;
  return snapshot;
}

// Once per turn when the map's items, settled view, orientation, covered
// part or selection change. Not on every step of a pan: the rail rebuilds on
// it, and the pins' alerts need the view only once the map settles.
platform::Listenable* homeMapChanges() {
  static common::CoalescedNotifier changes;
  static const std::vector<platform::ListenerHandle> sources = [] {
    std::vector<platform::Listenable*> watched = homeSelectionNotifiers();
    watched.insert(watched.end(), {&map::homeMapModelChanges(), &map::homeMapCamera().idleRevisionChanges(),
                                   &map::homeMapCamera().cameraOrientationChanges(), &mapReserveNotifier()});
    std::vector<platform::ListenerHandle> handles;
    for (platform::Listenable* source : watched) handles.push_back(source->addListener([] { changes.notifyChanged(); }));
    return handles;
  }();
  return &changes;
}

}  // namespace

void registerRail() {
  homeRailPort.fill({
      .mapView = homeMapView,
      .mapChanges = homeMapChanges,
      .placePinAt =
          [](QWidget* context, common::HomeMapPinKind kind, common::GeoPoint point) {
            map::placeHomeMapPin(kind, point, {.context = context, .checkRooftop = true});
            map::clearSelectedPin();
            map::clearMapSelection();
            if (map::selectedMapLocation().value()) map::selectedMapLocation().setValue(std::nullopt);
          },
      .togglePin = [](QWidget* context, common::HomeMapPinKind kind) { map::togglePinAtMapCenter(context, kind); },
      // The reply tracker's total is the badge of the home menu button and the
      // menu's community entry.
      .feedbackUnreadCount = [] { return &community::replyTracker().totalUnread(); },
  });
}

}  // namespace orvane::home
