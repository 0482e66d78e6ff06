/*
 * Turns the home map's current selection into a point, title and source for a new marker and runs
 * the marker editor on them. The action takes one snapshot of the shared selection state, stops
 * with a short message when there is no point or no editor behind the port, and otherwise suspends
 * until the editor answers. An empty answer leaves the selection as it is; a saved marker clears
 * it and is confirmed on the page if that is still showing.
 */
#include "map/surface/ui/add_marker_from_selection.h"

#include <QPointer>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/surface/ports.h"
#include "platform/core/log.h"

namespace orvane::map {

namespace {

constexpr const char* kPlaceholderTitle = "Selected point";

// Handed to the editor as a callback and also run here after a save, so it may run twice for one
// marker; the second run only sets empty values again.
void clearHomeSelectionAfterEdit() {
  clearMapSelection();
  map::homeMapCameraState().selectedPinKind.setValue(std::nullopt);
  selectedMapLocation().setValue(std::nullopt);
}

}  // namespace

MarkerFromSelection markerFromSelection() {
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  const std::optional<common::HomeMapPinKind> pin = pins.selectedPinKind.value();
  const std::optional<SelectedMapLocation>& location = selectedMapLocation().value();
  MarkerFromSelection marker;
  // Each step runs only while the point is still empty, so the order is the priority: pin,
  // selected location, camera target.
  if (pin) marker.point = pins.pinPoint(*pin).value();
  if (!marker.point && location) marker.point = location->point;
  if (!marker.point) marker.point = homeMapCamera().currentCameraTarget();
  if (location && location->title && *location->title != kPlaceholderTitle) marker.title = *location->title;
  if (pin) {
    marker.source = *pin == common::HomeMapPinKind::camera ? MarkerPositionSource::cameraPin
                                                           : MarkerPositionSource::scenePin;
  } else {
    marker.source = location ? MarkerPositionSource::selectedPoint : MarkerPositionSource::mapCenter;
  }
  return marker;
}

std::string_view markerPositionSourceName(MarkerPositionSource source) {
  switch (source) {
    case MarkerPositionSource::cameraPin:
      return "cameraPin";
    case MarkerPositionSource::scenePin:
      return "scenePin";
    case MarkerPositionSource::selectedPoint:
      return "selectedPoint";
    case MarkerPositionSource::mapCenter:
      break;
  }
  return "mapCenter";
}

QCoro::Task<> addMarkerFromSelection(QWidget* context) {
  // A copy taken before the suspension: clearing the selection while the editor is open does not
  // change it.
  const MarkerFromSelection marker = markerFromSelection();
  if (!marker.point) {
    common::showSnackMessage(context,
                             QString::fromStdString(common::appMessagesOf(context)->message("main_map_not_ready")),
                             std::nullopt, std::chrono::seconds(1));
    co_return;
  }
  const auto& open = markerEditorPort.get().openMarkerEditor;
  if (!open) {
    platform::logLine("[layers] the marker editor is not available");
    common::showSnackMessage(context,
                             QString::fromStdString(common::appMessagesOf(context)->message("home_not_available")),
                             std::nullopt, std::chrono::seconds(2));
    co_return;
  }
  // The page can be destroyed while the coroutine waits for the editor, so it is tracked here and
  // tested again before the snack.
  QPointer<QWidget> page = context;
  const std::optional<SavedMarker> saved = co_await open(context, *marker.point, marker.title,
                                                         std::string(markerPositionSourceName(marker.source)),
                                                         clearHomeSelectionAfterEdit);
  if (!saved) co_return;
  clearHomeSelectionAfterEdit();
  if (page && page->isVisible()) {
    const QString title = QString::fromStdString(saved->title);
    common::showMarkerSavedSnack(page, title, title);
  }
}

}  // namespace orvane::map
