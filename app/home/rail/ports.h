#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/geo/map_view_geometry.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::home {

// What the home rail and menu button need of the map, the pins, the building
// areas and the feedback replies. Start-up fills the members whose feature
// exists; a control whose member is empty is left out where the rail can do
// without it (zoom, current location, compass, badge) and otherwise says
// that it is not available when pressed.
struct HomeRailPort {
  // The home map's camera and view; none while no map view is attached.
  std::function<std::optional<common::MapViewSnapshot>()> mapView{};
  // Told when the map's view, selection or pin layer changes.
  std::function<platform::Listenable*()> mapChanges{};
  // The point a pin button would move its pin to: the selected map point (its
  // followed position in follow mode) or the map centre when that is selected.
  std::function<std::optional<common::GeoPoint>()> selectedTargetPoint{};
  // Moves a pin to the point (probing the ground under a moved camera pin)
  // and clears the home selection.
  std::function<void(QWidget* context, common::HomeMapPinKind kind, common::GeoPoint point)> placePinAt{};
  // Removes a placed pin, or places an unplaced one at the map centre, with
  // its one-second message.
  std::function<void(QWidget* context, common::HomeMapPinKind kind)> togglePin{};
  // Adds a marker of the general purpose at the selection or the map centre.
  std::function<void(QWidget* context)> addMarker{};
  // Shows or removes the layers panel as the map's floating panel.
  std::function<void(QWidget* context)> toggleLayersPanel{};
  // Turns the map north up and untilted.
  std::function<void()> northUp{};
  // Opens the building-area editor over the page (staff only).
  std::function<void(QWidget* context)> openBuildingAreaEditor{};
  // The map's zoom control and the current-location control, parented by
  // the caller.
  std::function<QWidget*()> buildZoomControl{};
  std::function<QWidget*()> buildCurrentLocationControl{};
  // The unread feedback replies of the signed-in user, and their recount.
  std::function<platform::ValueNotifier<int>*()> feedbackUnreadCount{};
  std::function<void()> refreshFeedbackReplies{};
  // While an offline-area step is active or the building-area editor is
  // open, the rail is the search button alone; while the track-recording
  // display is expanded there is no rail. Their changes notify mapChanges.
  std::function<bool()> mapEditStepActive{};
  std::function<bool()> trackRecordingExpanded{};
  // Closes the map's transient popups and selection before the menu opens.
  std::function<void()> dismissHomeTransients{};
  // Closes an open overlay flow and the map's floating panel before the
  // search sheet opens.
  std::function<void()> dismissMapPanels{};
};
inline common::Port<HomeRailPort> homeRailPort{"home/rail/HomeRailPort", common::PortNeed::optional};

}  // namespace orvane::home
