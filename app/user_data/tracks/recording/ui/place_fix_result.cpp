/*
 * Brings the outcome of a measurement to the home map and saves a marker at the last recorded
 * sample. A failed measurement ends in a short message and leaves pages and selection alone; a
 * measured place closes the upper pages, replaces the selection and moves the camera. Saving a
 * marker suspends, so the widget is checked again before the confirmation.
 */
#include "user_data/tracks/recording/ui/place_fix_result.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_selection.h"
#include "platform/ui/navigator.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::user_data {

std::string placeFailureMessage(const common::AppLocalizations& messages, PlaceFixFailureReason reason) {
  // The reason's value is the index, so the key table must follow the order of the enumerators.
  return messages.message(kPlaceFixFailureMessageKeys[static_cast<std::size_t>(reason)]);
}

void showPlaceFixResult(QWidget* context, const PlaceFixResult& result, const std::string& label) {
  if (const auto* failure = std::get_if<PlaceFixFailure>(&result)) {
    common::showSnackMessage(context,
                             QString::fromStdString(placeFailureMessage(*common::appMessagesOf(context), failure->reason)));
    return;
  }
  const auto& fix = std::get<PlaceFix>(result);
  if (auto* navigator = platform::ui::Navigator::of(context)) {
    const auto routes = navigator->routes();
    if (!routes.empty()) {
      // The first route is recognised by its address and stays open; the check for an empty list
      // guards front().
      const platform::ui::Route* first = routes.front();
      navigator->popUntil([first](const platform::ui::Route& route) { return &route == first; });
    }
  }
  // The old selections are cleared before the new place is selected, so that clearing cannot undo
  // it.
  map::clearMapSelection();
  map::clearSelectedPin();
  map::clearSelectedLocationFlag();
  const common::GeoPoint point{fix.latitude, fix.longitude};
  map::selectMapLocation(point, label, std::nullopt, false, false);
  map::homeMapCamera().moveCamera({.target = point, .animate = true});
}

QCoro::Task<> markLastRecordedPosition(QWidget* context, TrackRecorder& recorder) {
  QPointer<QWidget> view = context;
  // A copy taken before anything suspends, so the marker does not depend on how the recording goes
  // on during the save.
  const auto samples = recorder.samplesSnapshot();
  const auto messages = common::appMessagesOf(context);
  if (samples.empty()) {
    common::showSnackMessage(context, QString::fromStdString(messages->message("trk_record_needs_location")));
    co_return;
  }
  const std::string name = messages->message("hmsel_marker");
  MarkerRecord record = newMarkerRecord({samples.back().latitude, samples.back().longitude}, {.title = name});
  co_await saveMarker(userDataSyncService(), record);
  // The widget may have been destroyed during the save; the marker is kept and only the message is
  // left out.
  if (!view) co_return;
  const QString saved = QString::fromStdString(messages->formatMessage("hmsel_marker_saved", {{"name", name}}));
  common::showMarkerSavedSnack(view, QString::fromStdString(name), saved, std::chrono::seconds(4));
}

}  // namespace orvane::user_data
