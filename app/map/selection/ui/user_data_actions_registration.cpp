/*
 * Fills two ports of the user data with lambdas that forward to the map's functions, so the marker
 * list and the add-track menu reach the map through the ports alone. Filling them starts no
 * action: the camera and the navigator are looked up when a lambda is called. The bulk editor goes
 * through a named route, whose JSON result becomes the answer.
 */
#include "map/selection/ui/user_data_actions_registration.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "map/pins/map_focus.h"
#include "map/regions/ui/gpx_kml_file_import.h"
#include "map/selection/home_selection.h"
#include "map/selection/tap_point_pick.h"
#include "map/selection/tracks/track_sketcher.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/state/home_map_camera.h"
#include "platform/ui/navigator.h"
#include "user_data/lists/ports.h"
#include "user_data/markers/marker_routes.h"
#include "user_data/tracks/ports.h"

namespace orvane::map {

void registerUserDataActions() {
  user_data::markerListActionsPort.fill({
      .focusMarker = [](std::string sid) { return focusMarkerOnMap(std::move(sid)); },
      .focusOnlineMarker =
          [](const common::OnlineMarker& marker) {
            focusOnlineMarkerOnMap(marker);
            // Read after the focusing call, so its outcome counts: the focused marker's position
            // goes back, and the passed marker's own coordinates serve only when none is focused.
            const auto& shown = focusedOnlineMarker();
            return shown ? common::GeoPoint{shown->latitude, shown->longitude}
                         : common::GeoPoint{marker.latitude, marker.longitude};
          },
      .moveCamera =
          [](double latitude, double longitude, double zoom) {
            homeMapCamera().moveCamera(
                {.target = common::GeoPoint{latitude, longitude}, .zoom = zoom, .animate = true});
          },
      .shareMarkers =
          [](const QWidget* context, std::vector<user_data::UserDataItem> items) {
            return shareMarkerItems(context, std::move(items));
          },
      .openBulkEditor = [](const QWidget* context, std::vector<std::string> sids) -> QCoro::Task<bool> {
        platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
        // Reaches the awaiting caller as an exception, since false is already the answer for a
        // page that closes without a true result.
        if (navigator == nullptr) throw std::logic_error("the bulk marker editor needs a navigator");
        const nlohmann::json result =
            co_await navigator->pushNamed(user_data::kMarkerBulkEditRoute, {{"sids", std::move(sids)}});
        // The type is tested first because get<bool>() throws on JSON that is not a boolean; a
        // null result thus counts as false.
        co_return result.is_boolean() && result.get<bool>();
      },
  });

  // Drawing: the menu has closed the pages over the home map before it asks.
  user_data::addTrackPort.fill({
      .openKmlOrGpxSpecially =
          [](QWidget* context, common::ImportedDocument document) {
            return importGpxOrKmlFile(context, std::move(document));
          },
      .startTrackDrawing = [](QWidget*) { startTrackDrawing(); },
  });
}

}  // namespace orvane::map
