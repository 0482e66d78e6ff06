#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "map/engines/core/home_map_style.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/map_layer_snapshot.h"
#include "map/surface/raster_attribution_label.h"
#include "map/surface/map_overlay_stack.h"
#include "map/surface/map_source_notice_scope.h"
#include "map/surface/raster_load_tracker.h"
#include "map/surface/raster_map_view.h"

namespace orvane::map {

// The configuration of the raster home map.
struct HomeMap {
  HomeMapStyle style = HomeMapStyle::amapStandard;
  // A tap that no map item took.
  std::function<void()> onTap{};
  // Once, when the first base tile of the style has loaded.
  std::function<void()> onFirstTileDecoded{};
  // With the style's stored id when its base tiles are declared failed.
  std::function<void(const std::string&)> onTileFailure{};
  bool showAttribution = true;
  // Whether the satellite styles carry their road labels layer.
  bool satelliteRoadLabels = true;
  // Whether this map paints the overlay layers around the pins and the heat
  // maps itself; off under the home map host, which stacks them above every engine.
  bool overlayLayers = true;
};

// The raster (tiled) map of the home page: base tiles of one style, the tile
// overlays, polygons, polylines and markers of HomeMapController in the
// style's datum, a notice when the base tiles do not load and the style's
// attribution, and above them the overlay layers around the pins. While its view is ready it is the controller's attached map
// engine: it answers the camera questions in WGS-84 and reports every camera
// change. UI thread.
class HomeMapState : public QWidget, public MapEngineView {
 public:
  explicit HomeMapState(HomeMap config, QWidget* parent = nullptr,
                        HomeMapController& controller = HomeMapController::instance());
  ~HomeMapState() override;

  const HomeMap& config() const { return config_; }
  // Draws another style: stops the animation, clears the first-tile and
  // failure flags and resets the load tracker.
  void setStyle(HomeMapStyle style);

  // MapEngineView.
  std::optional<common::GeoPoint> cameraTarget() const override;
  std::optional<double> cameraZoom() const override;
  void moveCamera(const HomeMapCamera::CameraMove& move) override;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override;
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override;
  void resetCameraOrientation() override { resetMapNorth(); }
  // Fetches the tiles of the tile overlay `sourceId` again (its data changed);
  // nothing for an id that is no overlay of the controller.
  void refreshTileSource(const std::string& sourceId) override;
  bool convertsPointsItself() const override { return true; }
  std::optional<common::PlanePoint> viewOffsetOf(const common::GeoPoint& point) const override;

  // The screen (view) position of a WGS-84 point; none before ready.
  std::optional<QPointF> screenOffsetOf(const common::GeoPoint& point) const;
  // The WGS-84 point under a view position; none before ready.
  std::optional<common::GeoPoint> pointAtScreenOffset(QPointF offset) const;
  // An animated (or immediate) move; only once ready.
  void animateCameraTo(bool animate, std::optional<common::GeoPoint> centre, std::optional<double> zoom,
                       std::optional<double> rotation);
  // Animates the zoom, keeping `focus` (a WGS-84 point) fixed on screen when given.
  void zoomCameraTo(std::optional<common::GeoPoint> focus, bool animate, double zoom);
  // Turns the map back to north and publishes the camera.
  void resetMapNorth();
  // Rebuilds every overlay layer.
  void reloadOverlays();

  RasterMapView* mapView() const { return mapView_; }
  // The layer over the map on which the overlay layers paint.
  MapOverlayStack* overlayStack() const { return overlayStack_; }
  // The registered overlay layers exist only with overlayLayers: the first
  // built layer of type T, or null.
  template <typename T>
  T* layer() const {
    return layers_.find<T>();
  }
  bool hasOverlayLayers() const { return !layers_.empty(); }
  RasterLoadTracker& loadTracker() { return loadTracker_; }
  bool mapReady() const { return mapReady_; }
  bool cameraPositioned() const { return cameraPositioned_; }
  bool internetReachable() const { return internetReachable_; }
  bool failureNoticeShown() const;
  RasterTilesUnavailableNotice* failureNotice() const { return notice_; }
  RasterAttributionLabel* attribution() const { return attribution_; }
  int overlayGeneration() const { return overlayGeneration_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  common::HomeMapTileCoordinateSystem datum() const;
  bool isBd09() const;
  double zoomOffset() const;
  void configureView();
  void onMapReady();
  void onCameraChanged(bool countAsMove);
  void followDeviceLocation();
  void onLoadStateChanged();
  void rebuildLayers();
  void rebuildItems();
  void rebuildOverlayChrome();
  void publishCapabilities();
  void handleTap(QPointF at);
  // A marker dragged on the raster map: published while it moves, placed by its owner when let go.
  void handleMarkerDrag(const std::string& id, QPointF anchor, bool finished);
  void probeAfterFailure();
  // Forgets the loaded and failed base tiles and loads them again.
  void retryBaseTiles();

  HomeMap config_;
  HomeMapController& controller_;
  RasterMapView* mapView_;
  MapOverlayStack* overlayStack_;
  MapLayerSet layers_;
  // Hands the overlay layers the map's snapshot; with overlay layers only.
  std::unique_ptr<MapLayerSnapshotFeed> snapshots_;
  RasterLoadTracker loadTracker_;
  QTimer cameraPublishTimer_;
  QPointer<RasterTilesUnavailableNotice> notice_;
  QPointer<RasterAttributionLabel> attribution_;
  platform::ListenerHandle trackerListener_;
  platform::ListenerHandle controllerListener_;
  platform::ListenerHandle locationListener_;
  platform::ListenerHandle rotateListener_;
  platform::ListenerHandle googleHostListener_;
  platform::ListenerHandle satelliteAlignmentListener_;
  platform::ListenerHandle tileCacheListener_;
  platform::ListenerHandle retryListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool mapReady_ = false;
  bool firstTileReported_ = false;
  bool tileFailureReported_ = false;
  bool cameraPositioned_ = false;
  bool tileNoticeClosed_ = false;
  bool internetReachable_ = false;
  bool attached_ = false;
  std::optional<double> lastFollowedLatitude_;
  std::optional<double> lastFollowedLongitude_;
  int overlayGeneration_ = 0;
};

}  // namespace orvane::map
