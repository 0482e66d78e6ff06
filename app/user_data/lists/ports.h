#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"
#include "common/state/core/port_registry.h"
#include "user_data/store/core/user_data_item.h"

class QWidget;

namespace orvane::user_data {

// Where the home map looks, for the distances and areas of the list pages.
// Start-up fills it from the home map; without it the lists measure from
// the place they were opened at and have no visible area.
struct ListMapServices {
  // The centre and zoom of the attached map view; none without one.
  std::function<std::optional<common::GeoPoint>()> cameraTarget{};
  std::function<std::optional<double>()> cameraZoom{};
  // The centre and zoom of the camera the next view opens at; none without one.
  std::function<std::optional<common::GeoPoint>()> pendingTarget{};
  std::function<std::optional<double>()> pendingZoom{};
};
inline common::Port<ListMapServices> listMapServicesPort{"user_data/lists/ListMapServices", common::PortNeed::optional};

// The pickers of other areas that the folder and plan list opens. Without
// one the action that needs it logs that it is not available and does nothing.
struct PlanListServices {
  // The priority picker (0..3) starting at the current value; none when dismissed.
  std::function<QCoro::Task<std::optional<int>>(QWidget* context, int current)> pickPlanPriority{};
  // The home shell's side-by-side split for a page of that size (logical
  // pixels) with the preferred width of its first pane: the first pane's
  // width, none when the size offers no split.
  std::function<std::optional<int>(int width, int height, int preferredFirstWidth)> workspaceSplitFor{};
};
inline common::Port<PlanListServices> planListServicesPort{"user_data/lists/PlanListServices", common::PortNeed::optional};

// What the marker list asks of the map and the marker features: focus a
// marker of the user's (by sid) or an online one, move the home map, share
// markers as a marker file and open the bulk editor (true when it saved).
// Without them the list logs that the action is not available.
struct MarkerListActions {
  std::function<QCoro::Task<>(std::string sid)> focusMarker{};
  // Focuses and selects the record with the user's local correction of it
  // applied; answers the position it is shown at.
  std::function<common::GeoPoint(const common::OnlineMarker& marker)> focusOnlineMarker{};
  std::function<void(double latitude, double longitude, double zoom)> moveCamera{};
  std::function<QCoro::Task<>(const QWidget* context, std::vector<UserDataItem> items)> shareMarkers{};
  std::function<QCoro::Task<bool>(const QWidget* context, std::vector<std::string> sids)> openBulkEditor{};
};
inline common::Port<MarkerListActions> markerListActionsPort{"user_data/lists/MarkerListActions",
                                                             common::PortNeed::optional};

}  // namespace orvane::user_data
