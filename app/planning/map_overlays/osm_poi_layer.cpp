/*
 * Keeps the POI markers of the home map in step with the camera, the layer switch and the map
 * type. Each change schedules a delayed refresh, which reads the camera, fetches POIs if the view
 * has left the last box, and then places the markers in view and removes those that dropped out.
 * Three counters, for refreshes, fetches and placements, let a step that resumes after a wait
 * notice that a newer one has replaced it. A shared alive flag does the same for a layer that has
 * been destroyed, so it has to be asked before any member is touched.
 */
#include "planning/map_overlays/osm_poi_layer.h"

#include <QWidget>
#include <algorithm>
#include <map>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "map/engines/core/home_map_style.h"
#include "map/selection/home_selection.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/home_map_choices.h"
#include "planning/map_overlays/osm_poi_loader.h"
#include "planning/map_overlays/osm_poi_marker_image.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

constexpr int kRefreshDelayMs = 250;
constexpr int kRetryDelayMs = 400;
constexpr double kMinimumZoom = 10;
constexpr double kVisibleMargin = 0.15;
// Wider than the visible margin, so a short pan stays inside the box fetched last and needs no new
// request.
constexpr double kFetchMargin = 0.5;
constexpr double kMarkerSize = 30;
constexpr double kTapRadius = 56;
// Below the other markers (drawn at 0 and up).
constexpr int kMarkerOrder = -1;

}  // namespace

void onOsmPoiTapped(const OsmPoi& poi, const std::string& label) {
  const common::GeoPoint point{poi.latitude, poi.longitude};
  // The callback holds its own copies of the point, label and POI, because it may run after the
  // caller's references are gone.
  map::pickTapPoint(
      point, "place_outlined", label, [point, label, poi] { map::selectMapLocation(point, label, poi); }, kTapRadius);
}

OsmPoiLayerState::OsmPoiLayerState(map::HomeMapItems& items, map::HomeMapCamera& camera, const QWidget* view)
    : items_(items), camera_(camera), view_(view) {
  refreshTimer_.setSingleShot(true);
  retryTimer_.setSingleShot(true);
  const auto refresh = [this] { scheduleOsmPoiRefresh(); };
  listeners_.push_back(camera_.cameraMoveRevisionChanges().addListener(refresh));
  listeners_.push_back(camera_.idleRevisionChanges().addListener(refresh));
  listeners_.push_back(map::homeMapLayerFlags().osmPois.addListener(refresh));
  listeners_.push_back(map::homeMapTypeChoice().addListener(refresh));
  listeners_.push_back(map::homeMapProviderChoice().addListener([this] { forgetOsmPoiMarkerIds(); }));
  updateOsmPoiViewMetrics();
  // Not waited for: a fetch that starts before the store is open passes a null store and asks
  // Overpass directly.
  platform::runDetached(attachPoiCacheStore());
  scheduleOsmPoiRefresh();
}

OsmPoiLayerState::~OsmPoiLayerState() {
  *alive_ = false;
  // The alive flag is already down here, so a coroutine that resumes later leaves without touching
  // members. Clearing the markers needs items_ to outlive the layer.
  for (auto& listener : listeners_) listener.remove();
  refreshTimer_.stop();
  retryTimer_.stop();
  ++refreshGeneration_;
  clearOsmPoiMarkers();
}

bool OsmPoiLayerState::shown() const { return *alive_ && !view_.isNull(); }

void OsmPoiLayerState::update() {
  updateOsmPoiViewMetrics();
  scheduleOsmPoiRefresh();
}

void OsmPoiLayerState::updateOsmPoiViewMetrics() {
  if (view_.isNull()) return;
  const QSize size = view_->size();
  // A widget that is not laid out yet has size 0; the last good size is then kept, and if there is
  // none the refresh retries.
  if (size.width() > 0 && size.height() > 0) viewSize_ = std::pair{double(size.width()), double(size.height())};
  pixelRatio_ = std::clamp(view_->devicePixelRatioF(), 1.0, 4.0);
}

QCoro::Task<> OsmPoiLayerState::attachPoiCacheStore() {
  // The weak reference lives in the coroutine's own frame, so it can be asked after the wait even
  // when the layer is gone.
  const std::weak_ptr<bool> alive = alive_;
  auto store = co_await geodata::openModelGeometryStore();
  if (const auto still = alive.lock(); still && *still) store_ = std::move(store);
}

void OsmPoiLayerState::scheduleOsmPoiRefresh() {
  // Each call outdates the refreshes before it, waiting or running, and restarts the delay, so a
  // run of camera moves ends in one refresh.
  const std::uint64_t g = ++refreshGeneration_;
  refreshTimer_.stop();
  // Without this the earlier connections would stay, and one timeout would run all of them.
  refreshTimer_.disconnect();
  QObject::connect(&refreshTimer_, &QTimer::timeout, &refreshTimer_, [this, g] { platform::runDetached(refreshOsmPoiLayer(g)); });
  refreshTimer_.start(kRefreshDelayMs);
}

void OsmPoiLayerState::forgetOsmPoiMarkerIds() {
  // Drops only the record of ids; the markers stay in items_, and the refresh puts those in view
  // again.
  placed_.clear();
  scheduleOsmPoiRefresh();
}

QCoro::Task<> OsmPoiLayerState::refreshOsmPoiLayer(std::uint64_t g) {
  if (!shown() || g != refreshGeneration_) co_return;
  const auto& enabled = map::homeMapLayerFlags().osmPois;
  if (!enabled.value()) {
    clearOsmPoiMarkers();
    co_return;
  }
  const auto centre = camera_.currentCameraTarget();
  const auto zoom = camera_.currentCameraZoom();
  if (!centre || !zoom || !viewSize_) {
    // The camera or the view size is not known yet: the refresh is tried again every 400 ms under
    // the same g, until it succeeds or a newer refresh outdates it.
    retryTimer_.stop();
    retryTimer_.disconnect();
    QObject::connect(&retryTimer_, &QTimer::timeout, &retryTimer_, [this, g] { platform::runDetached(refreshOsmPoiLayer(g)); });
    retryTimer_.start(kRetryDelayMs);
    co_return;
  }
  if (*zoom < kMinimumZoom) {
    clearOsmPoiMarkers();
    co_return;
  }
  const auto [width, height] = *viewSize_;
  const OsmPoiBox visible =
      poiBoxForViewport(centre->latitude, centre->longitude, width, height, *zoom, kVisibleMargin);
  const std::weak_ptr<bool> alive = alive_;
  if (!lastFetched_ || !lastFetched_->contains(visible)) {
    co_await fetchOsmPoisForLayer(
        poiBoxForViewport(centre->latitude, centre->longitude, width, height, *zoom, kFetchMargin));
  }
  if (const auto still = alive.lock(); !still || !*still) co_return;
  // The switch and the generation are checked again because either may have changed during the
  // fetch.
  if (!shown() || g != refreshGeneration_ || !enabled.value()) co_return;
  co_await placeOsmPoiMarkers(*centre, visible);
}

QCoro::Task<> OsmPoiLayerState::fetchOsmPoisForLayer(OsmPoiBox box) {
  const std::uint64_t f = ++fetchGeneration_;
  ++fetches_;
  const std::weak_ptr<bool> alive = alive_;
  std::vector<OsmPoi> list = co_await loadOsmPoisForBox(store_, box);
  if (const auto still = alive.lock(); !still || !*still) co_return;
  // A superseded fetch leaves loaded_ and lastFetched_ alone, so the two keep describing the same
  // box.
  if (!shown() || f != fetchGeneration_) co_return;
  // An empty answer is kept too: the same area is not asked again until the view leaves it.
  loaded_ = std::move(list);
  lastFetched_ = box;
}

QCoro::Task<> OsmPoiLayerState::placeOsmPoiMarkers(common::GeoPoint centre, OsmPoiBox visible) {
  if (!shown()) co_return;
  const std::uint64_t p = ++placementGeneration_;
  const map::HomeMapType type = map::homeMapTypeChoice().value();
  const bool dark = type != map::HomeMapType::standard && type != map::HomeMapType::terrain;
  const auto messages = common::appMessagesOf(view_.data());
  const bool chinese = messages && messages->localeName().starts_with("zh");
  const std::vector<OsmPoi> inView = osmPoisInView(loaded_, visible, centre.latitude, centre.longitude);

  std::map<std::string, std::string> images;
  const auto imageOf = [&](const OsmPoi& poi) -> const std::string& {
    // Spans are rounded to whole degrees and -1 stands for no direction. The direction itself is
    // not part of the key, because the picture opens upwards and rotationDeg turns the marker.
    const long spanKey = poi.hasDirection() ? std::lround(osmPoiViewSpan(poi)) : -1;
    const std::string key = std::string(map::osmPoiKindName(poi.kind)) + ":" + (dark ? "1" : "0") + ":" +
                            std::to_string(spanKey);
    auto found = images.find(key);
    if (found == images.end()) found = images.emplace(key, renderOsmPoiMarkerImage(poi, dark, pixelRatio_)).first;
    return found->second;
  };
  for (const auto& poi : inView) imageOf(poi);
  if (!shown() || p != placementGeneration_) co_return;

  std::set<std::string> fresh;
  for (const auto& poi : inView) {
    const std::string id = kMarkerPrefix + poi.id;
    fresh.insert(id);
    const std::string kindLabel = messages ? messages->message(osmPoiKindMessageKey(poi.kind)) : "";
    const std::string label = osmPoiMarkerLabel(poi, chinese, kindLabel);
    items_.putMarker({.id = id,
                                   .position = {poi.latitude, poi.longitude},
                                   .bitmap = imageOf(poi),
                                   .pixelRatio = pixelRatio_,
                                   .width = kMarkerSize,
                                   .height = kMarkerSize,
                                   .anchorX = 0.5,
                                   .anchorY = 0.5,
                                   .rotationDeg = osmPoiViewCenter(poi).value_or(0),
                                   .flat = poi.hasDirection(),
                                   .onTap = [poi, label] { onOsmPoiTapped(poi, label); },
                                   .draggable = false,
                                   .drawingOrder = kMarkerOrder});
  }
  // Removal comes after the new markers are put, and only for ids that left the view, so a marker
  // that stays is not taken away and added again.
  for (const auto& id : placed_) {
    if (!fresh.contains(id) && items_.markers().contains(id)) items_.removeMarker(id);
  }
  placed_ = std::move(fresh);
}

void OsmPoiLayerState::clearOsmPoiMarkers() {
  // Raising both counters makes a fetch or placement still under way drop its result. loaded_ and
  // lastFetched_ stay, so showing the layer again over the same area needs no new fetch.
  ++fetchGeneration_;
  ++placementGeneration_;
  for (const auto& id : placed_) {
    if (items_.markers().contains(id)) items_.removeMarker(id);
  }
  placed_.clear();
}

namespace {

[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "osm_pois",
    .place = map::MapLayerPlace::mapHost,
    .create = [](const map::MapLayerSetup& context) -> std::unique_ptr<map::MapLayer> {
      const QWidget* view = context.map.view ? context.map.view : context.owner;
      return std::make_unique<OsmPoiLayerState>(map::homeMapItems(), map::homeMapCamera(), view);
    },
});

}  // namespace

}  // namespace orvane::planning
