#include "root/startup/install_user_data_lists.h"

#include "common/markers/hidden_marker_tags.h"
#include "common/markers/ports.h"
#include "home/menu/ports.h"
#include "map/pins/map_focus.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/state/home_map_controller.h"
#include "user_data/lists/ports.h"
#include "user_data/lists/ui/user_marker_list_page.h"

namespace orvane::root {
namespace {

const map::HomeMapCamera& camera() { return map::HomeMapController::instance().camera(); }

}  // namespace

void installListMapServices() {
  user_data::listMapServicesPort.fill({
      .cameraTarget = [] { return camera().currentCameraTarget(); },
      .cameraZoom = [] { return camera().currentCameraZoom(); },
      .pendingTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->target) : std::nullopt;
          },
      .pendingZoom =
          []() -> std::optional<double> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->zoom) : std::nullopt;
          },
  });
}

void installMarkerListPages() {
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.userMarkerListPage = [](std::optional<common::GeoPoint> place) -> QWidget* {
    // Without a place the list measures from the home map alone.
    return user_data::makeUserMarkerListPage({.referenceLatitude = place ? place->latitude : 0,
                                              .referenceLongitude = place ? place->longitude : 0,
                                              .tag = std::nullopt,
                                              .online = false});
  };
  home::homeMenuPort.fill(std::move(menu));

  user_data::markerListActionsPort.fill({
      .focusMarker = [](std::string sid) { return map::focusMarkerOnMap(std::move(sid)); },
      .focusOnlineMarker = {},
      .moveCamera =
          [](double latitude, double longitude, double zoom) {
            map::HomeMapController::instance().camera().moveCamera(
                {.target = common::GeoPoint{latitude, longitude}, .zoom = zoom, .animate = true});
          },
      .shareMarkers =
          [](const QWidget* context, std::vector<user_data::UserDataItem> items) {
            return map::shareMarkerItems(context, std::move(items));
          },
      .openBulkEditor = {},
  });

  common::MarkersMapPort markers = common::markersMapPort.filled() ? common::markersMapPort.get() : common::MarkersMapPort{};
  markers.loadHiddenMarkerTags = []() -> QCoro::Task<std::set<std::string>> {
    co_await common::readHiddenMarkerTags();
    co_return common::hiddenMarkerTags().value();
  };
  common::markersMapPort.fill(std::move(markers));
}

}  // namespace orvane::root
