/*
 * Turns the stored markers around the visible map into pins and overlay shapes and publishes them
 * to the home map items. The refresh coroutine is the one path that reads the store; it keeps its
 * whole result in the members, and applyDeclutter publishes the part that fits the screen, so a
 * zoom or selection change needs no new read. When the camera settles, followCamera decides
 * whether the last read still covers the view. The listeners set up in attach drive all three. A
 * counter, raised by each refresh and by detach, makes a suspended refresh drop its result once it
 * is out of date.
 */
#include "map/overlays/markers/user_marker_layer.h"

#include <QColor>
#include <algorithm>
#include <exception>
#include <functional>

#include "common/markers/local_marker_visibility.h"
#include "common/markers/user_marker_items.h"
#include "common/markers/user_marker_moves.h"
#include "map/overlays/markers/core/marker_declutter.h"
#include "map/regions/core/kml_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_model_changes.h"
#include "map/state/map_preferences.h"
#include "map/surface/core/windy_layers.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/core/marker_icon_color.h"
#include "user_data/markers/local_marker_box_query.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using user_data::OrvaneUserDataKind;

constexpr int kMarkerDrawingOrder = 10;
constexpr common::GeoBox kWholeGlobe{-90, -180, 90, 180};
// Overlay shapes lie under the pins.
constexpr int kOverlayDrawingOrder = 5;

// The simplified overlay of a marker's overlay text, cached by sid and text.
const std::optional<KmlOverlay>& markerOverlay(const std::string& sid, const std::string& text) {
  // An edited text gives another key, so it is parsed afresh instead of finding the shapes of the
  // old text.
  const std::string key = sid + ":" + std::to_string(std::hash<std::string>{}(text));
  auto& cache = kmlOverlayCache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  KmlOverlay overlay = simplifyKmlOverlay(parseKmlOverlayId(text));
  for (const auto& error : overlay.errors) platform::logLine("[markers] overlay of marker " + sid + ": " + error);
  // An overlay without shapes is cached as nullopt, so such a text is parsed and its errors logged
  // once, not at each refresh.
  std::optional<KmlOverlay> kept;
  if (!overlay.isEmpty()) kept = std::move(overlay);
  return cache.emplace(key, std::move(kept)).first->second;
}

// The pin's hue for the icon's colour; none (the plain red pin) for a grey one.
std::optional<double> iconHue(int iconId) {
  const QColor colour = QColor::fromRgb(user_data::markerIconColor(iconId));
  const float hue = colour.hsvHueF();
  // Qt reports a hue of -1 for colours without one; the others lie between 0 and 1, so a pure
  // green of 1/3 becomes 120 degrees.
  if (hue < 0) return std::nullopt;
  return hue * 360.0;
}

// The box the map shows; none without a camera or a laid-out view.
std::optional<common::GeoBox> visibleBoxOf(HomeMapCamera& camera) {
  const HomeMapViewSize size = camera.viewSize().value();
  const std::optional<common::GeoPoint> target = camera.currentCameraTarget();
  if (size.width <= 0 || size.height <= 0 || !target) return std::nullopt;
  return visibleMapBox(target->latitude, target->longitude, camera.currentCameraZoom(), size.width, size.height);
}

// The box to read: the visible box grown by half its size on every side, so
// that a short pan stays inside it; the whole globe without a visible box.
// Boxes do not wrap, so one reaching past the 180th meridian takes every
// longitude.
common::GeoBox markerReadBox(HomeMapCamera& camera) {
  const std::optional<common::GeoBox> visible = visibleBoxOf(camera);
  if (!visible) return kWholeGlobe;
  // Half the height goes on each side, so a view from 10 to 20 degrees north is read from 5 to 25,
  // twice its height.
  const double latitudeMargin = (visible->north - visible->south) / 2;
  const double longitudeMargin = (visible->east - visible->west) / 2;
  common::GeoBox box{.south = std::max(-90.0, visible->south - latitudeMargin),
                     .west = visible->west - longitudeMargin,
                     .north = std::min(90.0, visible->north + latitudeMargin),
                     .east = visible->east + longitudeMargin};
  // A view from 170 to 179 has a margin of 4.5 and would end at 183.5, so the box becomes -180 to
  // 180.
  if (box.west < -180 || box.east > 180) {
    box.west = -180;
    box.east = 180;
  }
  return box;
}

// A drag of the marker stores where it was let go, as an undoable move.
QCoro::Task<> saveMovedMarker(common::UserMarkerEntry marker, common::GeoPoint point) {
  // Copied first because the marker is moved into the call below, and the log line still needs its
  // sid.
  const std::string sid = marker.sid;
  try {
    co_await common::moveUserMarkerTo(std::move(marker), point);
  } catch (const std::exception& error) {
    platform::logLine("[markers] moving marker " + sid + " failed: " + error.what());
  }
}

// The priority a marker's values carry: its "ratings" (the first six whole
// numbers) and, when it has a height, a width or a model, its height.
MarkerPriority declutterPriorityOf(const common::UserMarkerEntry& entry) {
  MarkerPriority priority;
  if (const auto ratings = entry.data.find("ratings"); ratings != entry.data.end() && ratings->is_array()) {
    for (const auto& value : *ratings) {
      if (priority.ratings.size() == 6) break;
      // A value that is no number counts as 0, so the ratings after it keep their places;
      // fractions are cut, 4.8 giving 4.
      priority.ratings.push_back(value.is_number() ? static_cast<int>(value.get<double>()) : 0);
    }
  }
  const std::optional<double> height = common::markerNumber(entry.data, "height");
  // A width or a model without a height gives size 0; with none of the three the size keeps its
  // default.
  if (height || common::markerNumber(entry.data, "width") || entry.hasModel) priority.size = height.value_or(0);
  return priority;
}

// The selection holds bare sids while the declutter compares map marker ids, so the prefix is
// added here; no selection stays none.
std::optional<std::string> markerIdOf(const std::optional<std::string>& sid) {
  if (!sid) return std::nullopt;
  return UserMarkerLayer::kIdPrefix + *sid;
}

}  // namespace

UserMarkerLayer& UserMarkerLayer::instance() {
  static UserMarkerLayer layer;
  return layer;
}

// The tap action is stored before the early return, and pins look it up when tapped, so a later
// call also changes what pins already drawn do.
void UserMarkerLayer::attach(std::function<void(std::string)> onTap) {
  onTap_ = std::move(onTap);
  if (attached_) return;
  attached_ = true;
  const auto redraw = [this] { platform::runDetached(refresh()); };
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  listeners_.push_back(service.changes().addListener([&service, redraw] {
    // A sync that brought only other kinds of items does not cause a read.
    if (service.changes().hasChangesOfKind(OrvaneUserDataKind::marker)) redraw();
  }));
  listeners_.push_back(user_data::markerChangeNotifiers().markersChanged.addListener(redraw));
  listeners_.push_back(common::localMarkersVisible().addListener(redraw));
  listeners_.push_back(mapPreferences().longPressDragMarker.addListener(redraw));
  // Thinned again when the zoom, the view size or the selection changes.
  listeners_.push_back(homeMapModelChanges().addListener([this] {
    // Model changes that leave the zoom as it was at the last thinning are passed over here.
    if (homeMapCamera().currentCameraZoom() != declutterZoom_) applyDeclutter(false);
  }));
  listeners_.push_back(homeMapCamera().viewSize().addListener([this] {
    // The size affects both the thinning and the visible box, so the current markers are thinned
    // first and then the read box is checked.
    applyDeclutter(false);
    followCamera();
  }));
  listeners_.push_back(homeMapCamera().idleRevisionChanges().addListener([this] { followCamera(); }));
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  listeners_.push_back(selection.selectedMarkerId.addListener([this] { applyDeclutter(false); }));
  listeners_.push_back(selection.selectedServerMarkerId.addListener([this] { applyDeclutter(false); }));
  listeners_.push_back(selection.multiSelectedMarkerIds.addListener([this] { applyDeclutter(false); }));
  redraw();
}

void UserMarkerLayer::detach() {
  // The listeners go first, so that clearing the state and the map items below cannot call back
  // into the layer.
  listeners_.clear();
  attached_ = false;
  // A refresh still waiting for the store sees another number when it resumes and publishes
  // nothing.
  ++generation_;
  entries_.clear();
  allMarkers_.clear();
  declutterInputs_.clear();
  shownIds_.clear();
  readBox_.reset();
  moreMarkersThanRead_ = false;
  homeMapItems().replaceMarkersWithPrefix(kIdPrefix, {});
  homeMapItems().removeOverlayShapes(kOverlayOwner);
}

// Works from allMarkers_ and declutterInputs_, which hold the whole last read, so markers thinned
// out at one zoom can return at another without a read.
void UserMarkerLayer::applyDeclutter(bool changed) {
  if (!attached_) return;
  HomeMapCamera& camera = homeMapCamera();
  declutterZoom_ = camera.currentCameraZoom();
  std::set<std::string> shown;
  if (!declutterZoom_) {
    // No map view, no screen to crowd: every marker is drawn.
    for (const MapMarker& marker : allMarkers_) shown.insert(marker.id);
  } else {
    const HomeMapMarkerSelection& selection = homeMapMarkerSelection();
    std::set<std::string> multi;
    for (const std::string& sid : selection.multiSelectedMarkerIds.value()) multi.insert(kIdPrefix + sid);
    const HomeMapViewSize size = camera.viewSize().value();
    shown = declutterMarkers({}, declutterInputs_, markerIdOf(selection.selectedMarkerId.value()),
                             selection.selectedServerMarkerId.value(), size.width, size.height, *declutterZoom_, multi)
                .visibleLocal;
  }
  // With `changed` the markers are published even when the ids are the same, because a title,
  // position or colour may differ.
  if (!changed && shown == shownIds_) return;
  shownIds_ = std::move(shown);
  std::vector<MapMarker> markers;
  for (const MapMarker& marker : allMarkers_) {
    // Copied, not moved: allMarkers_ has to stay complete for the next thinning.
    if (shownIds_.contains(marker.id)) markers.push_back(marker);
  }
  homeMapItems().replaceMarkersWithPrefix(kIdPrefix, std::move(markers));
}

void UserMarkerLayer::followCamera() {
  // Without a read box there is no finished read to extend, as before the first one or while the
  // switch is off.
  if (!attached_ || !common::localMarkersVisible().value() || !readBox_) return;
  HomeMapCamera& camera = homeMapCamera();
  if (moreMarkersThanRead_) {
    // A cut read: the markers left out may lie in the part now shown.
    if (*readBox_ == markerReadBox(camera)) return;
  } else if (readBox_->contains(visibleBoxOf(camera).value_or(kWholeGlobe))) {
    return;
  }
  platform::runDetached(refresh());
}

// Collects everything in locals and hands it to the members at the end, so a failed or overtaken
// read leaves the shown state alone. With the switch off the locals stay empty, and publishing
// them clears the map.
QCoro::Task<> UserMarkerLayer::refresh() {
  if (!attached_) co_return;
  const std::int64_t generation = ++generation_;
  std::vector<MapMarker> markers;
  std::vector<common::UserMarkerEntry> entries;
  std::vector<DeclutterLocalMarker> inputs;
  std::vector<MapPolyline> lines;
  std::vector<MapPolygon> areas;
  std::optional<common::GeoBox> readBox;
  bool moreThanRead = false;
  if (common::localMarkersVisible().value()) {
    try {
      user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
      // Checked after each wait, since a newer refresh or a detach may have run meanwhile.
      if (generation != generation_) co_return;
      // Taken after the wait for the store, so the box fits the camera as it is now.
      readBox = markerReadBox(homeMapCamera());
      QCoro::Task<user_data::LocalMarkerBoxResult> reading = user_data::loadLocalMarkersInBox(*store, *readBox);
      user_data::LocalMarkerBoxResult read = co_await std::move(reading);
      if (generation != generation_) co_return;
      // A read that fills the limit counts as cut even if nothing was left out: one row fewer does
      // not.
      moreThanRead = read.rows > user_data::kLocalMarkerBoxLimit - 1;
      for (common::UserMarkerEntry& entry : read.markers) {
        MapMarker marker;
        marker.id = kIdPrefix + entry.sid;
        marker.position = entry.point();
        marker.title = entry.title;
        marker.hue = iconHue(entry.icon);
        marker.anchorX = 0.5;
        marker.anchorY = 1.0;  // the pin's tip stands on the point
        marker.drawingOrder = kMarkerDrawingOrder;
        // The sid is captured by copy, because the entry itself is moved away further down.
        marker.onTap = [this, sid = entry.sid] {
          if (onTap_) onTap_(sid);
        };
        marker.draggable = mapPreferences().longPressDragMarker.value();
        if (const auto text = common::markerModelText(entry.data); text && text->find("kml_") != std::string::npos) {
          if (const auto& overlay = markerOverlay(entry.sid, *text)) {
            const std::string prefix = kIdPrefix + entry.sid;
            // The top byte is alpha; setting it makes the lines opaque, so 0x0033AA55 becomes
            // 0xFF33AA55.
            const std::uint32_t colour = user_data::markerIconColor(entry.icon) | 0xFF000000u;
            for (auto& line : overlay->buildMapPolylines(colour, prefix, kOverlayDrawingOrder)) lines.push_back(std::move(line));
            for (auto& area : overlay->buildMapShapes(prefix, kOverlayDrawingOrder)) areas.push_back(std::move(area));
          }
        }
        // The list and the declutter input take their copies here, before the entry is moved into
        // the drag handler.
        entries.push_back(entry);
        inputs.push_back({marker.id, entry.latitude, entry.longitude, declutterPriorityOf(entry)});
        // This must stay the last use of the entry in the loop. Each drop passes a copy on, so the
        // handler can run more than once.
        marker.onDragEnd = [entry = std::move(entry)](common::GeoPoint point) {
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
  // No wait lies between these assignments, so code on the UI loop cannot see a new box with old
  // entries.
  readBox_ = readBox;
  moreMarkersThanRead_ = moreThanRead;
  entries_ = std::move(entries);
  allMarkers_ = std::move(markers);
  declutterInputs_ = std::move(inputs);
  applyDeclutter(true);
  // Shapes are not thinned: those of a marker whose pin was left out are drawn too.
  homeMapItems().setOverlayShapes(kOverlayOwner, std::move(lines), std::move(areas));
}

}  // namespace orvane::map
