/*
 * Runs the home map as a raster tile widget: it keeps a RasterMapView in step with the
 * controller's camera and items, and lays map layers, a failure notice and an attribution label
 * over it. The view works in the datum and zoom reference of the style, callers in WGS-84 and the
 * common zoom, so positions and zooms are converted on the way in and out. Until onMapReady
 * attaches the map, camera queries answer nothing and camera moves are dropped. Tile results reach
 * onLoadStateChanged through the load tracker; a failure leads to an internet probe, which decides
 * between the notice and the offline state.
 */
#include "map/surface/home_map.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_place.h"
#include "common/geo/map_datum.h"
#include "common/widgets/controls/view_texts.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/offline_style_tiles.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "map/surface/google_substitute.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/internet_probe.h"
#include "map/surface/raster_attribution_label.h"
#include "map/surface/map_source_notice_scope.h"
#include "map/surface/ports.h"
#include "map/surface/raster_tile_layers.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr auto kCameraPublishDelay = 180ms;
// A limit in the view's own reference: a BD-09 style reaches it at a caller's zoom of 21 minus the
// Baidu offset.
constexpr double kMaxViewZoom = 21;
constexpr double kCentreTapRadius = 22;
// Where the camera opens when nothing better is known.
constexpr common::GeoPoint kFallbackCentre{39.9042, 116.4074};

// A port without an online check counts as online, so failures are still probed and the notice can
// show.
bool online() {
  const auto& port = homeMapSurfacePort.get();
  return !port.online || port.online();
}

}  // namespace

HomeMapState::HomeMapState(HomeMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent),
      config_(std::move(config)),
      controller_(controller),
      mapView_(new RasterMapView(this)),
      overlayStack_(new MapOverlayStack(this)) {
  // Without overlay layers the snapshot feed is never made and the pointer stays null.
  if (config_.overlayLayers) {
    layers_.build(MapLayerPlace::overlayStack,
                  {.stack = overlayStack_,
                   .map = {[this](const common::GeoPoint& point) { return screenOffsetOf(point); },
                           [this] { return bearingOfRotation(mapView_->camera().rotationDeg); }, [] { return 0.0; },
                           this, mapView_},
                   .controller = controller_,
                   .owner = this});
    snapshots_ = std::make_unique<MapLayerSnapshotFeed>(
        controller_, overlayStack_, [this](const MapLayerContext& context) { layers_.follow(context); },
        MapLayerRegistry::instance());
  }
  cameraPublishTimer_.setSingleShot(true);
  cameraPublishTimer_.setInterval(kCameraPublishDelay);
  connect(&cameraPublishTimer_, &QTimer::timeout, this, [this] { controller_.camera().bumpHomeMapRevision(); });

  configureView();
  // Changes before the map is ready are ignored, among them the opening camera set by
  // configureView; onMapReady publishes the first camera itself.
  mapView_->onCameraChanged([this](bool) {
    if (mapReady_) onCameraChanged(true);
  });
  mapView_->onMapReady([this] { onMapReady(); });
  mapView_->onTap([this](QPointF at) { handleTap(at); });
  mapView_->onMarkerDrag([this](const std::string& id, QPointF anchor, bool finished) {
    handleMarkerDrag(id, anchor, finished);
  });
  // A press that gives no valid point, or a port without a handler, is dropped.
  mapView_->onLongPress([this](QPointF at) {
    const auto point = pointAtScreenOffset(at);
    const auto& longPress = homeMapSurfacePort.get().longPress;
    if (point && longPress) longPress(*point);
  });

  trackerListener_ = loadTracker_.addListener([this] { onLoadStateChanged(); });
  // The controller's notification does not tell what changed, so both tile overlays and shapes are
  // built again.
  controllerListener_ = controller_.addListener([this] {
    rebuildLayers();
    rebuildItems();
  });
  locationListener_ = common::LocationService::instance().addListener([this] { followDeviceLocation(); });
  rotateListener_ = mapPreferences().rotateGesture.addListener(
      [this] { mapView_->setRotationEnabled(mapPreferences().rotateGesture.value()); });
  // Google styles draw from whichever host is in use now.
  googleHostListener_ = googleTileHostState().revision.addListener([this] { rebuildLayers(); });
  // The user's answer whether Google's imagery lines up with its roads.
  satelliteAlignmentListener_ = googleSatelliteGcj().addListener([this] { rebuildLayers(); });
  // Cleared offline tiles are fetched again, not drawn from the view's copies.
  retryListener_ = baseTileRetryRequests().addListener([this] { retryBaseTiles(); });
  tileCacheListener_ = mapViewTileCacheGeneration().addListener([this] {
    mapView_->clearTileImages();
    rebuildLayers();
  });

  rebuildLayers();
  rebuildItems();
  rebuildOverlayChrome();
  // Once the first frame is out the web map no longer stands for the map.
  QTimer::singleShot(0, this, [this] { controller_.camera().webMapViewActive().setValue(false); });
}

// The alive flag goes false first, because a probe still waiting and the tile layers share it and
// may outlast this object.
HomeMapState::~HomeMapState() {
  *alive_ = false;
  // The verdict belongs to this map's failed tiles: another surface (or the
  // next raster map, which probes again) must not inherit a stuck offline
  // state. Cleared on the next turn, not while the page's widgets go.
  if (internetUnreachable().value()) {
    // The application is the context of the call, not this widget: a timer bound to the widget
    // would be cancelled with it and the offline state would stay.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { internetUnreachable().setValue(false); });
  }
  // The feed goes before the layers, since its callback hands snapshots to them.
  snapshots_.reset();
  layers_.clear();
  unregisterMapSurfaceCapabilities(this);
  mapView_->stopCameraAnimation();
  cameraPublishTimer_.stop();
  trackerListener_.remove();
  controllerListener_.remove();
  locationListener_.remove();
  rotateListener_.remove();
  googleHostListener_.remove();
  tileCacheListener_.remove();
  // Detaches only what onMapReady attached; a map closed before it was ready has nothing to take
  // back.
  if (attached_) controller_.camera().detachMapView(*this);
}

common::HomeMapTileCoordinateSystem HomeMapState::datum() const { return styleCoordinateSystem(config_.style); }
bool HomeMapState::isBd09() const { return datum() == common::HomeMapTileCoordinateSystem::bd09; }
// Added on the way into the view and subtracted on the way out: a caller's zoom of 11 is 11 plus
// the offset in a BD-09 view and reads back as 11. Other styles use 0.
double HomeMapState::zoomOffset() const { return isBd09() ? common::kBaiduZoomOffset : 0.0; }

void HomeMapState::configureView() {
  // The reference system is set first because the centre below is projected with the view's
  // current one.
  mapView_->setCrs(isBd09() ? MapCrs::bd09 : MapCrs::epsg3857);
  mapView_->setZoomLimits(0 + zoomOffset(), kMaxViewZoom);
  mapView_->setRotationEnabled(mapPreferences().rotateGesture.value());
  mapView_->setBackground(platform::ui::Theme::of(this).colors().background);

  common::GeoPoint centre = kFallbackCentre;
  double zoom = 11;
  double bearing = 0;
  // A pending camera wins over any known place and marks the camera as positioned, so a device
  // location arriving later does not pull it away.
  if (const auto pending = controller_.camera().pendingCamera()) {
    centre = pending->target;
    zoom = pending->zoom;
    bearing = pending->bearing;
    cameraPositioned_ = true;
  } else {
    const common::GeoPoint place{common::currentLatitude(), common::currentLongitude()};
    // Latitude and longitude both 0 stand for an unknown place, so the fallback centre stays. The
    // camera is not marked as positioned here, and the first device location may still move it.
    if (common::isValidLatLng(place) && !(place.latitude == 0 && place.longitude == 0)) centre = place;
  }
  MapCamera camera;
  camera.centre = projectToWorld(mapView_->crs(), common::wgs84ToDatum(datum(), centre));
  camera.zoom = zoom + zoomOffset();
  // Rotation runs against the bearing: a bearing of 90 is a rotation of -90.
  camera.rotationDeg = -bearing;
  mapView_->setCamera(camera);
}

void HomeMapState::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The children take their new size before the layers are updated, since screen offsets depend on
  // the size of the view.
  mapView_->setGeometry(rect());
  overlayStack_->setGeometry(rect());
  controller_.camera().viewSize().setValue({static_cast<double>(width()), static_cast<double>(height())});
  layers_.update();
  rebuildOverlayChrome();
}

void HomeMapState::onMapReady() {
  // Must come before the camera is published below: cameraTarget and cameraZoom answer nothing
  // while this is false.
  mapReady_ = true;
  controller_.camera().webMapViewActive().setValue(false);
  controller_.camera().attachMapView(*this);
  attached_ = true;
  publishCapabilities();
  // The opening camera is not counted as a move; the revision is raised at once on the next line
  // instead of after the delay.
  onCameraChanged(false);
  controller_.camera().bumpHomeMapRevision();
  if (!cameraPositioned_) followDeviceLocation();
}

void HomeMapState::publishCapabilities() { registerMapSurfaceCapabilities(this, rasterMapSurfaceCapabilities(config_.style)); }

void HomeMapState::onCameraChanged(bool countAsMove) {
  controller_.camera().setCameraTarget(cameraTarget());
  controller_.camera().setCameraZoom(cameraZoom());
  if (countAsMove) {
    controller_.camera().bumpCameraMoveRevision();
    // Bursts of moves settle into one revision 180 ms after the last.
    cameraPublishTimer_.start();
  }
  controller_.camera().publishCameraOrientation(bearingOfRotation(mapView_->camera().rotationDeg), 0);
  layers_.update();
}

void HomeMapState::followDeviceLocation() {
  // Any earlier placing of the camera, by a pending camera or a move, ends the following.
  if (!mapReady_ || cameraPositioned_) return;
  const auto& location = common::LocationService::instance();
  const double lat = location.deviceLatitude;
  const double lng = location.deviceLongitude;
  // Both zero means that no location has arrived yet.
  if (lat == 0 && lng == 0) return;
  if (lastFollowedLatitude_ == lat && lastFollowedLongitude_ == lng) return;
  lastFollowedLatitude_ = lat;
  lastFollowedLongitude_ = lng;
  // This call marks the camera as positioned, so the next location no longer moves it.
  animateCameraTo(true, common::GeoPoint{lat, lng}, std::nullopt, std::nullopt);
}

std::optional<common::GeoPoint> HomeMapState::cameraTarget() const {
  if (!mapReady_) return std::nullopt;
  const auto centre = mapView_->centrePoint();
  if (!common::isValidLatLng(centre)) return std::nullopt;
  // The view's centre is in the datum of the style; callers get WGS-84 whatever style is drawn.
  return common::datumToWgs84(datum(), centre);
}

std::optional<double> HomeMapState::cameraZoom() const {
  if (!mapReady_) return std::nullopt;
  return mapView_->camera().zoom - zoomOffset();
}

std::optional<common::PlanePoint> HomeMapState::viewOffsetOf(const common::GeoPoint& point) const {
  const std::optional<QPointF> offset = screenOffsetOf(point);
  if (!offset) return std::nullopt;
  return common::PlanePoint{offset->x(), offset->y()};
}

std::optional<QPointF> HomeMapState::screenOffsetOf(const common::GeoPoint& point) const {
  if (!mapReady_) return std::nullopt;
  // The conversion comes before the projection: a WGS-84 point put unconverted on a GCJ-02 map of
  // China would land hundreds of metres off.
  return mapView_->screenOf(common::wgs84ToDatum(datum(), point));
}

std::optional<common::GeoPoint> HomeMapState::pointAtScreenOffset(QPointF offset) const {
  // Offsets that are not finite are turned away before the view computes with them.
  if (!mapReady_ || !std::isfinite(offset.x()) || !std::isfinite(offset.y())) return std::nullopt;
  const auto point = mapView_->pointAt(offset);
  if (!common::isValidLatLng(point)) return std::nullopt;
  return common::datumToWgs84(datum(), point);
}

QCoro::Task<std::optional<common::PlanePoint>> HomeMapState::screenPointForLatLng(common::GeoPoint point) {
  const auto offset = screenOffsetOf(point);
  if (!offset) co_return std::nullopt;
  // The answer is in global screen coordinates, unlike screenOffsetOf, which counts from the
  // view's corner; latLngAtScreenPoint takes the same global kind back.
  const QPointF global = mapView_->mapToGlobal(*offset);
  co_return common::PlanePoint{global.x(), global.y()};
}

QCoro::Task<std::optional<common::GeoPoint>> HomeMapState::latLngAtScreenPoint(common::PlanePoint point) {
  co_return pointAtScreenOffset(mapView_->mapFromGlobal(QPointF(point.x, point.y)));
}

void HomeMapState::moveCamera(const HomeMapCamera::CameraMove& move) {
  std::optional<double> rotation;
  // A missing bearing leaves the rotation empty, and animateCameraTo then keeps the current one.
  if (move.bearing) rotation = -*move.bearing;
  animateCameraTo(move.animate, move.target, move.zoom, rotation);
}

void HomeMapState::animateCameraTo(bool animate, std::optional<common::GeoPoint> centre, std::optional<double> zoom,
                                   std::optional<double> rotation) {
  if (!mapReady_) return;
  // Set even for a call that changes nothing, so any request through here stops the following of
  // the device.
  cameraPositioned_ = true;
  // Parts not given are taken from the camera as it is now.
  MapCamera end = mapView_->camera();
  if (centre) end.centre = projectToWorld(mapView_->crs(), common::wgs84ToDatum(datum(), *centre));
  // The limits are in the view's reference, so the offset is added before clamping: a zoom of 25
  // ends at 21 with any style.
  if (zoom) end.zoom = std::clamp(*zoom + zoomOffset(), mapView_->minZoom(), kMaxViewZoom);
  if (rotation) end.rotationDeg = *rotation;
  mapView_->animateCamera(end, animate);
}

void HomeMapState::zoomCameraTo(std::optional<common::GeoPoint> focus, bool animate, double zoom) {
  // A zoom that is not a number would pass through the clamp unchanged and spoil the camera, so it
  // is refused here.
  if (!mapReady_ || !std::isfinite(zoom)) return;
  cameraPositioned_ = true;
  const MapCamera start = mapView_->camera();
  const double z1 = std::clamp(zoom + zoomOffset(), mapView_->minZoom(), kMaxViewZoom);
  std::optional<common::PlanePoint> anchor;
  // With no focus, or an invalid one, there is no anchor and the map zooms about its centre.
  if (focus && common::isValidLatLng(*focus)) {
    anchor = projectToWorld(mapView_->crs(), common::wgs84ToDatum(datum(), *focus));
  }
  // Every frame keeps the focus on its screen pixel: at zoom z the centre
  // lies (C0 - F) * 2^(z0 - z) from it in zoom-0 pixels.
  mapView_->runCameraAnimation(
      [view = mapView_, start, z1, anchor](double t) {
        MapCamera frame = start;
        frame.zoom = start.zoom + (z1 - start.zoom) * t;
        if (anchor) {
          // From zoom 10 to 12, halfway gives zoom 11 and a factor of 0.5: a centre 100 units from
          // the focus is then 50 away, and at the end, with 0.25, it is 25 away. The offset is
          // taken from the start camera each time, so rounding does not add up over the frames.
          const double shrink = std::exp2(start.zoom - frame.zoom);
          frame.centre = {anchor->x + (start.centre.x - anchor->x) * shrink,
                          anchor->y + (start.centre.y - anchor->y) * shrink};
        }
        view->setCamera(frame);
      },
      animate);
}

void HomeMapState::resetMapNorth() {
  if (!mapReady_) return;
  // Stopped first, or the next frame of a running animation would set its own rotation again.
  mapView_->stopCameraAnimation();
  MapCamera camera = mapView_->camera();
  camera.rotationDeg = 0;
  mapView_->setCamera(camera);
  onCameraChanged(true);
}

void HomeMapState::refreshTileSource(const std::string& sourceId) {
  // Overlay layers are keyed by generation: a new one drops every decoded
  // overlay tile, and the unchanged overlays come back from the byte caches.
  if (controller_.items().tileOverlays().contains(sourceId)) reloadOverlays();
}

void HomeMapState::reloadOverlays() {
  // Raised before the rebuild, which passes it on to the layers.
  ++overlayGeneration_;
  rebuildLayers();
}

void HomeMapState::setStyle(HomeMapStyle style) {
  if (style == config_.style) return;
  mapView_->stopCameraAnimation();
  // The same place and scale in the new datum and reference.
  const auto target = cameraTarget();
  const auto zoom = cameraZoom();
  const double rotation = mapView_->camera().rotationDeg;
  // From here on the datum and the zoom offset are those of the new style, which is why target and
  // zoom were read above: read later, the old centre would be converted with the wrong datum.
  config_.style = style;
  mapView_->setCrs(isBd09() ? MapCrs::bd09 : MapCrs::epsg3857);
  mapView_->setZoomLimits(0 + zoomOffset(), kMaxViewZoom);
  if (target && zoom) {
    MapCamera camera;
    camera.centre = projectToWorld(mapView_->crs(), common::wgs84ToDatum(datum(), *target));
    camera.zoom = *zoom + zoomOffset();
    // The rotation is carried over as it is, since neither datum nor zoom reference affects it.
    camera.rotationDeg = rotation;
    mapView_->setCamera(camera);
  }
  if (mapReady_) publishCapabilities();
  // The new style reports its own first tile and its own failure, and a notice closed for the old
  // style may show again.
  firstTileReported_ = false;
  tileFailureReported_ = false;
  tileNoticeClosed_ = false;
  // The label takes its style when it is made, so a new style needs a new label.
  delete attribution_;
  loadTracker_.reset();
  // Shapes and markers in the view are already converted to the old datum and have to be converted
  // again from their WGS-84 originals.
  rebuildItems();
}

void HomeMapState::rebuildLayers() {
  // Road labels need both the map's own setting and the user's preference.
  const auto base = rasterBaseLayers(config_.style, config_.satelliteRoadLabels && mapPreferences().satelliteRoads.value(),
                                     currentTileCatalogueInputs(), googleSatelliteGcj().value());
  // The Google engine's substitute overlays stand for the base style this map
  // draws itself.
  std::map<std::string, TileOverlay> overlays;
  for (const auto& [id, overlay] : controller_.items().tileOverlays()) {
    if (!isGoogleSubstituteOverlay(id)) overlays.emplace(id, overlay);
  }
  mapView_->setLayers(buildRasterTileLayers(base, loadTracker_, overlays, config_.style, overlayGeneration_, alive_));
  if (base.empty() && loadTracker_.state() == HomeRasterLoadState::loading) {
    // A style without any source fails right after this frame.
    const int generation = loadTracker_.generation();
    QTimer::singleShot(0, this, [this, generation] {
      if (loadTracker_.generation() != generation || loadTracker_.state() != HomeRasterLoadState::loading) return;
      // The tracker gives up after this number of errors, so reporting that many takes the usual
      // failure path, with its callback and probe.
      for (int i = 0; i < RasterLoadTracker::kFailureThreshold; ++i) loadTracker_.onTileError();
    });
  }
}

void HomeMapState::rebuildItems() {
  const auto toDatum = [this](const common::GeoPoint& p) { return common::wgs84ToDatum(datum(), p); };
  std::vector<MapPolygon> polygons;
  std::vector<MapPolyline> polylines;
  for (const auto& [owner, shapes] : controller_.items().overlayShapes()) {
    // The shapes are copied before conversion: the controller keeps WGS-84, and converting its own
    // points would shift them once more with every rebuild.
    for (auto polygon : shapes.polygons) {
      // Fewer than three points enclose no area, so the polygon is left out together with its
      // holes and label.
      if (polygon.outerRing.size() < 3) continue;
      for (auto& p : polygon.outerRing) p = toDatum(p);
      for (auto& hole : polygon.holes) {
        for (auto& p : hole) p = toDatum(p);
      }
      if (polygon.labelPoint) polygon.labelPoint = toDatum(*polygon.labelPoint);
      polygons.push_back(std::move(polygon));
    }
    for (auto line : shapes.polylines) {
      // A line needs two points to be drawn.
      if (line.points.size() < 2) continue;
      for (auto& p : line.points) p = toDatum(p);
      polylines.push_back(std::move(line));
    }
  }
  const auto byOrder = [](const auto& a, const auto& b) { return a.drawingOrder < b.drawingOrder; };
  // A stable sort keeps shapes of equal drawing order in the order the controller holds them, so
  // overlaps do not change between rebuilds.
  std::stable_sort(polygons.begin(), polygons.end(), byOrder);
  std::stable_sort(polylines.begin(), polylines.end(), byOrder);
  std::vector<MapMarker> markers;
  markers.reserve(controller_.items().markers().size());
  for (const auto& [id, marker] : controller_.items().markers()) {
    markers.push_back(marker);
    // The copy is converted, not the controller's marker, for the same reason as the shapes above.
    markers.back().position = toDatum(marker.position);
  }
  // z-index ascending, ties by id (the map is ordered by id already).
  std::stable_sort(markers.begin(), markers.end(), byOrder);
  mapView_->setPolygons(std::move(polygons));
  mapView_->setPolylines(std::move(polylines));
  mapView_->setMarkers(std::move(markers));
}

bool HomeMapState::failureNoticeShown() const { return notice_ != nullptr; }

void HomeMapState::rebuildOverlayChrome() {
  // Shown only while the load has failed, the user has not closed it, the last probe reached the
  // internet and the app counts as online; otherwise the map source would be blamed for a missing
  // connection.
  const bool showNotice = loadTracker_.state() == HomeRasterLoadState::failed && !tileNoticeClosed_ &&
                          internetReachable_ && online();
  // A notice that is no longer wanted goes away, so a surrounding notice
  // scope withdraws what it relayed.
  // Deleted later: the notice's own button may be what asked for this.
  if (!showNotice && notice_) {
    notice_->deleteLater();
    notice_ = nullptr;
  }
  // A notice already on screen is kept and merely placed again below.
  if (showNotice && !notice_) {
    const QString message = common::appText(
        this, "raster_map_tiles_unavailable",
        QStringLiteral("This map source is not responding. Tap the Layers button on the right to switch to another "
                       "map source."));
    notice_ = new RasterTilesUnavailableNotice(
        MapSourceNoticeContent{
            message,
        [this] { retryBaseTiles(); },
        [this] {
          // Stays closed through retries, until another style is set or a first tile is reported.
          tileNoticeClosed_ = true;
          rebuildOverlayChrome();
        }},
        this);
  }
  if (notice_) {
    // Leaves 12 pixels on either side up to a width of 360: a map 1000 wide gives 360, one 300
    // wide gives 276, and one narrower than 24 gives 0 rather than a negative width.
    const int w = std::min(360, std::max(0, width() - 24));
    notice_->setFixedWidth(w);
    notice_->adjustSize();
    notice_->move(12, 12);
    notice_->raise();
  }
  if (config_.showAttribution && !attribution_) attribution_ = new RasterAttributionLabel(config_.style, this);
  if (attribution_) {
    // A style without attribution text shows no empty label.
    attribution_->setVisible(config_.showAttribution && !attribution_->text().isEmpty());
    // Measured from the bottom edge, so it has to be worked out again after each resize.
    attribution_->move(8, height() - attribution_->height() - 8);
    attribution_->raise();
  }
}

void HomeMapState::retryBaseTiles() {
  // Both the fetcher's memory and the view's decoded images are emptied, or the retry could be
  // answered from the old copies.
  RasterTileFetcher::instance().clearMemoryCache();
  mapView_->clearTileImages();
  // Lets a second failure be reported and probed like the first.
  tileFailureReported_ = false;
  loadTracker_.reset();
}

void HomeMapState::onLoadStateChanged() {
  const std::string name(styleId(config_.style));
  // A tile that arrived proves the connection, so the offline state is lifted on every ready
  // state, not only the first.
  if (loadTracker_.state() == HomeRasterLoadState::ready) internetUnreachable().setValue(false);
  if (loadTracker_.state() == HomeRasterLoadState::ready && !firstTileReported_) {
    // Guards the callback: later ready states of the same style do not report a first tile again.
    firstTileReported_ = true;
    tileFailureReported_ = false;
    tileNoticeClosed_ = false;
    platform::logLine("[raster] first base tile decoded: " + name);
    if (config_.onFirstTileDecoded) config_.onFirstTileDecoded();
  } else if (loadTracker_.state() == HomeRasterLoadState::failed && !tileFailureReported_) {
    tileFailureReported_ = true;
    // Held false until the probe answers, so the notice does not flash up while it is still
    // unknown whether the internet or the source failed.
    internetReachable_ = false;
    if (config_.onTileFailure) config_.onTileFailure(name);
    // When the app already knows it is offline there is nothing to probe, and the online check
    // keeps the notice hidden.
    if (online()) probeAfterFailure();
  }
  rebuildLayers();
  rebuildOverlayChrome();
}

void HomeMapState::probeAfterFailure() {
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine and outlast the wait, while captures would go with the local lambda object.
  auto probe = [](QPointer<HomeMapState> self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    const bool reachable = co_await probeInternet();
    // The widget may have been destroyed during the wait, so this comes before any use of self.
    if (!*alive || !self) co_return;
    // If tiles arrived or a retry began meanwhile, the answer belongs to a failure that is over
    // and is dropped.
    if (self->loadTracker_.state() != HomeRasterLoadState::failed) co_return;
    self->internetReachable_ = reachable;
    self->rebuildOverlayChrome();
    // Without the internet the notice would blame the map source: the app
    // tells that it is offline instead.
    internetUnreachable().setValue(!reachable);
  };
  platform::runDetached(probe(QPointer<HomeMapState>(this), alive_));
}

void HomeMapState::handleMarkerDrag(const std::string& id, QPointF anchor, bool finished) {
  const QPointF global = mapView_->mapToGlobal(anchor);
  // These two pins also publish where they are dragged, in global screen coordinates; other
  // markers only raise the dragging flag.
  const bool pin = id == "home_map_pin_camera" || id == "home_map_pin_scene";
  if (!finished) {
    controller_.drag().markerDragging().setValue(true);
    if (pin) controller_.drag().pinDrag().setValue(HomeMapDragState::PinDrag{id, {global.x(), global.y()}});
    return;
  }
  // The drag state is cleared before the marker's handler runs, so the handler does not find a
  // drag still going on.
  controller_.drag().markerDragging().setValue(false);
  controller_.drag().pinDrag().setValue(std::nullopt);
  // Looked up anew because the marker may have been removed during the drag.
  const auto found = controller_.items().markers().find(id);
  const std::optional<common::GeoPoint> point = pointAtScreenOffset(anchor);
  if (found == controller_.items().markers().end() || !point) {
    rebuildItems();  // the marker goes back where its owner keeps it
    return;
  }
  // The handler is copied out of the map: it may change the items, which could destroy the marker
  // that holds it while it runs.
  if (const auto onDragEnd = found->second.onDragEnd) {
    onDragEnd(*point);
  } else {
    // Without a handler nobody takes over the new position, so the rebuild puts the marker back.
    rebuildItems();
  }
}

void HomeMapState::handleTap(QPointF at) {
  const auto point = pointAtScreenOffset(at);
  if (!point) return;
  const auto& port = homeMapSurfacePort.get();
  // The port is asked first; a tap it accepts neither toggles the centre nor clears a selection.
  if (port.offerTap && port.offerTap(*point)) return;
  const QPointF centre(mapView_->width() / 2.0, mapView_->height() / 2.0);
  const QPointF d = at - centre;
  // The radius is measured from the middle of the view: a tap 13 and 17 pixels away is at about
  // 21.4 and counts, one 16 and 16 away is at about 22.6 and does not.
  if (std::hypot(d.x(), d.y()) <= kCentreTapRadius) {
    // Without a handler for the centre, the tap goes on as an ordinary one and clears the
    // selections.
    if (port.toggleMapCentreSelection) {
      port.toggleMapCentreSelection();
      return;
    }
  }
  if (port.clearHomeSelections) port.clearHomeSelections();
  if (config_.onTap) config_.onTap();
}

}  // namespace orvane::map
