#include "map/overlays/markers/user_marker_layer.h"

#include <QColor>
#include <exception>
#include <functional>

#include "common/markers/local_marker_visibility.h"
#include "common/markers/user_marker_items.h"
#include "common/markers/user_marker_moves.h"
#include "map/regions/core/kml_overlay.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/core/marker_icon_color.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using user_data::OrvaneUserDataKind;

constexpr int kMarkerDrawingOrder = 10;
// Overlay shapes lie under the pins.
constexpr int kOverlayDrawingOrder = 5;

// The simplified overlay of a marker's overlay text, cached by sid and text.
const std::optional<KmlOverlay>& markerOverlay(const std::string& sid, const std::string& text) {
  const std::string key = sid + ":" + std::to_string(std::hash<std::string>{}(text));
  auto& cache = kmlOverlayCache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  KmlOverlay overlay = simplifyKmlOverlay(parseKmlOverlayId(text));
  for (const auto& error : overlay.errors) platform::logLine("[markers] overlay of marker " + sid + ": " + error);
  std::optional<KmlOverlay> kept;
  if (!overlay.isEmpty()) kept = std::move(overlay);
  return cache.emplace(key, std::move(kept)).first->second;
}

// The pin's hue for the icon's colour; none (the plain red pin) for a grey one.
std::optional<double> iconHue(int iconId) {
  const QColor colour = QColor::fromRgb(user_data::markerIconColor(iconId));
  const float hue = colour.hsvHueF();
  if (hue < 0) return std::nullopt;
  return hue * 360.0;
}

// A drag of the marker stores where it was let go, as an undoable move.
QCoro::Task<> saveMovedMarker(common::UserMarkerEntry marker, common::GeoPoint point) {
  const std::string sid = marker.sid;
  try {
    co_await common::moveUserMarkerTo(std::move(marker), point);
  } catch (const std::exception& error) {
    platform::logLine("[markers] moving marker " + sid + " failed: " + error.what());
  }
}

}  // namespace

UserMarkerLayer& UserMarkerLayer::instance() {
  static UserMarkerLayer layer;
  return layer;
}

void UserMarkerLayer::attach(std::function<void(std::string)> onTap) {
  onTap_ = std::move(onTap);
  if (attached_) return;
  attached_ = true;
  const auto redraw = [this] { platform::runDetached(refresh()); };
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  listeners_.push_back(service.changes().addListener([&service, redraw] {
    if (service.changes().hasChangesOfKind(OrvaneUserDataKind::marker)) redraw();
  }));
  listeners_.push_back(user_data::markerChangeNotifiers().markersChanged.addListener(redraw));
  listeners_.push_back(common::localMarkersVisible().addListener(redraw));
  listeners_.push_back(mapPreferences().longPressDragMarker.addListener(redraw));
  redraw();
}

void UserMarkerLayer::detach() {
  listeners_.clear();
  attached_ = false;
  ++generation_;
  entries_.clear();
  HomeMapController::instance().items().replaceMarkersWithPrefix(kIdPrefix, {});
  HomeMapController::instance().items().removeOverlayShapes(kOverlayOwner);
}

QCoro::Task<> UserMarkerLayer::refresh() {
  if (!attached_) co_return;
  const std::int64_t generation = ++generation_;
  std::vector<MapMarker> markers;
  std::vector<common::UserMarkerEntry> entries;
  std::vector<MapPolyline> lines;
  std::vector<MapPolygon> areas;
  if (common::localMarkersVisible().value()) {
    try {
      user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
      if (generation != generation_) co_return;
      for (const user_data::UserDataItem& item :
           user_data::queryUserDataItems(*store, OrvaneUserDataKind::marker, kMarkerLimit)) {
        const common::StoredMarkerRow row{
            .sid = item.sid,
            .data = item.data,
            .title = item.title.value_or(std::string()),
            .iconId = item.iconId ? std::optional<int>(static_cast<int>(*item.iconId)) : std::nullopt,
            .lat = item.lat,
            .lng = item.lng};
        std::optional<common::UserMarkerEntry> entry = common::userMarkerEntryFromItem(row);
        if (!entry) continue;
        MapMarker marker;
        marker.id = kIdPrefix + item.sid;
        marker.position = entry->point();
        marker.title = entry->title;
        marker.hue = iconHue(entry->icon);
        marker.anchorX = 0.5;
        marker.anchorY = 1.0;  // the pin's tip stands on the point
        marker.drawingOrder = kMarkerDrawingOrder;
        marker.onTap = [this, sid = item.sid] {
          if (onTap_) onTap_(sid);
        };
        marker.draggable = mapPreferences().longPressDragMarker.value();
        if (const auto text = common::markerModelText(entry->data); text && text->find("kml_") != std::string::npos) {
          if (const auto& overlay = markerOverlay(item.sid, *text)) {
            const std::string prefix = kIdPrefix + item.sid;
            const std::uint32_t colour = user_data::markerIconColor(entry->icon) | 0xFF000000u;
            for (auto& line : overlay->buildMapPolylines(colour, prefix, kOverlayDrawingOrder)) lines.push_back(std::move(line));
            for (auto& area : overlay->buildMapShapes(prefix, kOverlayDrawingOrder)) areas.push_back(std::move(area));
          }
        }
        entries.push_back(*entry);
        marker.onDragEnd = [entry = std::move(*entry)](common::GeoPoint point) {
          platform::runDetached(saveMovedMarker(entry, point));
        };
        markers.push_back(std::move(marker));
      }
    } catch (const std::exception& error) {
      // The markers shown stay; the next change reads again.
      platform::logLine(std::string("[markers] local marker update failed: ") + error.what());
      co_return;
    }
  }
  if (generation != generation_) co_return;
  entries_ = std::move(entries);
  HomeMapController::instance().items().replaceMarkersWithPrefix(kIdPrefix, std::move(markers));
  HomeMapController::instance().items().setOverlayShapes(kOverlayOwner, std::move(lines), std::move(areas));
}

}  // namespace orvane::map
