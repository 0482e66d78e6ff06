/*
 * Fills the user data's marker list, add-track and plan export ports with functions that hand over
 * to the map. The first two ports are filled whole, while the plan export port is read and
 * extended, so its other fields stay. Besides passing calls on, the code works out an answer in
 * two places: the position of a focused online marker and the result of the bulk editor.
 */
#include "root/startup/map_to_user_data.h"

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
#include "map/selection/ui/markers/share_name_dialog.h"
#include "map/state/home_map_camera.h"
#include "platform/ui/navigator.h"
#include "user_data/lists/ports.h"
#include "user_data/markers/ui/routes.h"
#include "user_data/plans/ports.h"
#include "user_data/tracks/ports.h"

namespace orvane::root {

void connectMapToUserData() {
  user_data::markerListActionsPort.fill({
      .focusMarker = [](std::string sid) { return map::focusMarkerOnMap(std::move(sid)); },
      .focusOnlineMarker =
          [](const common::OnlineMarker& marker) {
            // The focus is set first and then read back, because the marker shown may lie
            // elsewhere than the one passed in. With none in focus, the given marker's own
            // position is the answer.
            map::focusOnlineMarkerOnMap(marker);
            const auto& shown = map::focusedOnlineMarker();
            return shown ? common::GeoPoint{shown->latitude, shown->longitude}
                         : common::GeoPoint{marker.latitude, marker.longitude};
          },
      .moveCamera =
          [](double latitude, double longitude, double zoom) {
            map::homeMapCamera().moveCamera(
                {.target = common::GeoPoint{latitude, longitude}, .zoom = zoom, .animate = true});
          },
      .shareMarkers =
          [](const QWidget* context, std::vector<user_data::UserDataItem> items) {
            return map::shareMarkerItems(context, std::move(items));
          },
      .openBulkEditor = [](const QWidget* context, std::vector<std::string> sids) -> QCoro::Task<bool> {
        platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
        // Without a navigator the route can't be pushed. Throwing keeps that case apart from
        // false, which is an answer the editor itself can give.
        if (navigator == nullptr) throw std::logic_error("the bulk marker editor needs a navigator");
        const nlohmann::json result =
            co_await navigator->pushNamed(user_data::kMarkerBulkEditRoute, {{"sids", std::move(sids)}});
        // A result that isn't a boolean, null included, counts as false; the check must precede
        // get<bool>(), which throws on other types.
        co_return result.is_boolean() && result.get<bool>();
      },
  });

  // Drawing: the menu has closed the pages over the home map before it asks.
  user_data::addTrackPort.fill({
      .openKmlOrGpxSpecially =
          [](QWidget* context, common::ImportedDocument document) {
            return map::importGpxOrKmlFile(context, std::move(document));
          },
      .startTrackDrawing = [](QWidget*) { map::startTrackDrawing(); },
  });

  // The share sheet is the selection sheets', which add it to what they find.
  user_data::PlanExportPort planExport =
      user_data::planExportPort.filled() ? user_data::planExportPort.get() : user_data::PlanExportPort{};
  planExport.askFileName = &map::askShareName;
  user_data::planExportPort.fill(std::move(planExport));
}

}  // namespace orvane::root
