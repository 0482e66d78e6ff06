/*
 * Brings search hits and stored markers into view on the home map. activateMarkerSearchHit sends a
 * plan to the opener and handles a marker by selecting its place and then flying there.
 * focusMarkerOnMap reads the user's marker from the store, makes it the one selected marker and
 * starts its capture zone as a detached task. Both are coroutines, so widgets and selection may
 * have changed by the time they resume.
 */
#include "map/pins/map_focus.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "common/l10n/message_lookup.h"
#include "common/markers/user_marker_items.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/surface/capture_zone.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

// A text member of the marker's data, trimmed; empty when missing or not text.
std::string dataText(const nlohmann::json& data, const char* key) {
  const auto found = data.is_object() ? data.find(key) : data.end();
  if (found == data.end() || !found->is_string()) return {};
  return std::string(base::trimmedText(found->get<std::string>()));
}

// Search hits are shown up close: zoom 19, unless the map is closer already.
constexpr double kSearchHitZoom = 19;

// The attached view's zoom counts first, then that of a pending camera. A current zoom of 20.5 is
// kept, while 14 or none at all gives 19.
double searchHitZoom() {
  std::optional<double> current;
  if (const MapEngineView* view = homeMapCamera().attachedMapView()) current = view->cameraZoom();
  if (!current) {
    if (const auto pending = homeMapCamera().pendingCamera()) current = pending->zoom;
  }
  return current && *current >= kSearchHitZoom ? *current : kSearchHitZoom;
}

}  // namespace

QCoro::Task<> activateMarkerSearchHit(QWidget* home, user_data::MarkerSearchHit hit, PlanOpener openPlan) {
  using Source = user_data::HomeMapMarkerSearchSource;
  // Becomes null if the widget is deleted while the plan is opening, which the check after the
  // co_await relies on.
  const QPointer<QWidget> shown(home);
  if (hit.source == Source::plan) {
    if (!openPlan) {
      platform::logLine("[search] opening plans is not available; " + hit.id + " stays closed");
      co_return;
    }
    const bool opened = co_await openPlan(hit.id);
    if (!opened || !shown || !shown->isVisible()) co_return;
    common::showSnackMessage(shown, QString::fromStdString(common::appMessagesOf(shown)->formatMessage(
                                        "plan_opened_toast", {{"title", hit.name}})));
    co_return;
  }
  const common::GeoPoint point{hit.latitude, hit.longitude};
  if (hit.source == Source::local) {
    // Called without `fly`, because the move below already flies there and also sets the zoom.
    co_await focusMarkerOnMap(hit.id);
  } else {
    selectMapLocation(point, hit.name);
  }
  homeMapCamera().moveCamera({.target = point, .zoom = searchHitZoom(), .animate = true});
}

QCoro::Task<> focusMarkerOnMap(std::string sid, bool fly) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  if (!store) co_return;
  const std::optional<user_data::UserDataItem> item =
      user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::marker, sid);
  if (!item || item->deleted) co_return;
  const common::StoredMarkerRow row{.sid = item->sid,
                                 .data = item->data,
                                 .title = item->title.value_or(""),
                                 .iconId = item->iconId ? std::optional<int>(static_cast<int>(*item->iconId))
                                                        : std::nullopt,
                                 .lat = item->lat,
                                 .lng = item->lng};
  // The last check before the first change: when no entry can be built, the earlier selection
  // stays as it was.
  const std::optional<common::UserMarkerEntry> entry = common::userMarkerEntryFromItem(row);
  if (!entry) co_return;

  selectMapLocation(entry->point(), entry->title);
  if (fly) homeMapCamera().moveCamera({.target = entry->point(), .animate = true});
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  // Emptied before the user's marker is set, so listeners do not see both kinds selected at once.
  selection.selectedServerMarkerId.setValue(std::nullopt);
  selection.selectedMarkerId.setValue(entry->sid);
  clearMarkerMultiSelection();

  // A copy for the lambda to own, since the detached task can outlive this coroutine and its
  // `entry`.
  const std::string id = entry->sid;
  // json::value throws on anything but an object, so other data is given a null width instead.
  const nlohmann::json width = entry->data.is_object() ? entry->data.value("width", nlohmann::json()) : nlohmann::json();
  platform::runDetached(showCaptureZone(
      entry->icon, dataText(entry->data, "model"), "um_" + id, dataText(entry->data, "modelId"), entry->point(),
      [id] { return homeMapMarkerSelection().selectedMarkerId.value() == id; }, common::parseLooseNumber(width),
      "lm_" + id));
}

}  // namespace orvane::map
