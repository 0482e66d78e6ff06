/*
 * Presents a measured place on the map and saves markers from a running recording, with messages
 * looked up through the widget. The camera is reached through a port of functions instead of the
 * map's camera object. After saving a marker, the confirmation depends on whether the layer of
 * local markers is visible, since a marker saved to a hidden layer would not appear on the map.
 */
#include "user_data/tracks/recording/ui/place_fix_result_view.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/markers/local_marker_visibility.h"
#include "common/markers/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/surface/home_map_selection.h"
#include "platform/ui/navigator.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::user_data {
namespace {

QString viviz(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// "Saved “Marker”", or, while the My Markers layer is off, the longer notice
// with the action that turns it on.
void confirmSavedMarker(const QWidget* context, const std::string& name) {
  const auto messages = common::appMessagesOf(context);
  // Visibility is read when the message is shown, after the save, so a layer switched off
  // meanwhile is noticed. The notice with the action stays for 6 s instead of 4 s, leaving time to
  // press it.
  if (!common::localMarkersVisible().value()) {
    const QString text =
        QString::fromStdString(messages->formatMessage("hmsel_marker_saved_layer_off", {{"name", name}}));
    common::SnackAction show{.label = viviz(context, "hmsel_marker_show_layer"),
                             .color = {},
                             .onPressed = [] { common::showLocalMarkersAgain(); }};
    common::showSnackMessage(context, text, show, std::chrono::seconds(6));
    return;
  }
  common::showSnackMessage(context, QString::fromStdString(messages->formatMessage("hmsel_marker_saved", {{"name", name}})),
                           std::nullopt, std::chrono::seconds(4));
}

}  // namespace

QString placeFailureMessage(const QWidget* context, PlaceFixFailureReason reason) {
  // Indexed by the reason's value, so the keys must stand in the order of the enumerators.
  const std::string_view key = kPlaceFixFailureMessageKeys[static_cast<std::size_t>(reason)];
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

void showPlaceFixResult(QWidget* context, const PlaceFixResult& result, const QString& label) {
  if (const auto* failure = std::get_if<PlaceFixFailure>(&result)) {
    common::showSnackMessage(context, placeFailureMessage(context, failure->reason));
    return;
  }
  const auto& fix = std::get<PlaceFix>(result);
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(context)) {
    navigator->popUntil([](const platform::ui::Route&) { return false; });
  }
  // Earlier selections go first, so that clearing cannot take away the place selected below.
  map::clearMapSelection();
  map::clearSelectedPin();
  map::clearSelectedLocationFlag();
  const common::GeoPoint point{fix.latitude, fix.longitude};
  map::selectMapLocation(point, label.toStdString());
  // The port's function may be unset; the place is then selected without a camera move.
  if (const auto& move = common::pinMapServicesPort.get().moveCameraTo) move(point);
}

QCoro::Task<> markLastRecordedPosition(QWidget* context, TrackRecorder& recorder) {
  const std::vector<KmlPoint> samples = recorder.samplesSnapshot();
  if (samples.empty()) {
    common::showSnackMessage(context, viviz(context, "trk_record_needs_location"));
    co_return;
  }
  QPointer<QWidget> view(context);
  MarkerRecord record;
  // This is the last kept sample, not the last fix: a position dropped by the recorder's filters,
  // or one that arrived during a pause, does not move the marker.
  record.position = {samples.back().latitude, samples.back().longitude};
  record.title = viviz(context, "hmsel_marker").toStdString();
  co_await saveMarker(userDataSyncService(), record);
  // Reached only once the save has finished, so the message never runs ahead of it. If the widget
  // has gone by then, the marker stays saved without a notice.
  if (view) confirmSavedMarker(view, record.title);
}

}  // namespace orvane::user_data
