#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"
#include "map/surface/core/map_camera.h"
#include "map/surface/core/marker_layout.h"
#include "map/surface/polyline_stroke_cache.h"
#include "map/surface/raster_tile_image.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
class GestureTracker;
}  // namespace orvane::platform::ui

namespace orvane::map {

// One tile layer of the view, drawn in z order.
struct RasterTileLayer {
  std::string key;  // identifies the layer's tiles; a new key starts afresh
  RasterTileFetch fetch;
  bool useCache = true;
  int maxNativeZoom = 18;
  int zIndex = 0;
  double opacity = 1;
  std::function<void()> onLoaded{};
  std::function<void()> onError{};
};

// The tiled map itself: 256-pixel tiles of its layers under polygons,
// polylines and markers, in one coordinate reference, with a camera of
// centre, zoom and rotation. Drag pans (with a fling), the wheel zooms at the
// cursor (with Shift it turns the map), a pinch zooms, a double click zooms
// in; arrow keys pan, + and - zoom, Ctrl+arrows turn. Points handed to it are
// in the datum of its tiles. UI thread.
class RasterMapView : public QWidget {
 public:
  explicit RasterMapView(QWidget* parent = nullptr);
  ~RasterMapView() override;

  void setCrs(MapCrs crs);
  MapCrs crs() const { return crs_; }
  void setZoomLimits(double minZoom, double maxZoom);
  double minZoom() const { return minZoom_; }
  double maxZoom() const { return maxZoom_; }
  void setRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
  void setBackground(QColor colour);

  const MapCamera& camera() const { return camera_; }
  // Moves the camera at once (zoom kept within the limits); reports the change.
  void setCamera(MapCamera camera, bool fromGesture = false);
  // The camera centred on a point (in the map's datum).
  void centreOn(const common::GeoPoint& point, std::optional<double> zoom = std::nullopt);
  common::GeoPoint centrePoint() const;

  // Runs `step` with the eased fraction on each frame of a 250 ms run, or
  // once with 1 without `animate`; a running one stops first.
  void runCameraAnimation(std::function<void(double)> step, bool animate);
  void stopCameraAnimation();
  bool cameraAnimating() const;
  // An animated (or immediate) move to `target`, turning the shortest way.
  void animateCamera(const MapCamera& target, bool animate);

  void setLayers(std::vector<RasterTileLayer> layers);
  void setPolygons(std::vector<MapPolygon> polygons) { polygons_ = std::move(polygons); update(); }
  void setPolylines(std::vector<MapPolyline> polylines);
  // Markers in drawing order (the last on top).
  void setMarkers(std::vector<MapMarker> markers);

  // Screen position of a point in the map's datum, and back.
  QPointF screenOf(const common::GeoPoint& point) const;
  common::GeoPoint pointAt(QPointF screen) const;

  // Called after every camera change (fromGesture: by the user's gesture or
  // key), on a tap that no marker took, on a long press, and once the view
  // has a size (map ready).
  void onCameraChanged(std::function<void(bool fromGesture)> callback) { cameraChanged_ = std::move(callback); }
  void onTap(std::function<void(QPointF)> callback) { tap_ = std::move(callback); }
  void onLongPress(std::function<void(QPointF)> callback) { longPress_ = std::move(callback); }
  void onMapReady(std::function<void()> callback) { mapReady_ = std::move(callback); }
  // A drag that starts on a draggable marker moves that marker instead of the
  // map: called with its id and where its anchor is now (view coordinates),
  // on every move and once more with `finished` when it is let go.
  using MarkerDragCallback = std::function<void(const std::string& id, QPointF anchor, bool finished)>;
  void onMarkerDrag(MarkerDragCallback callback) { markerDrag_ = std::move(callback); }
  bool isReady() const { return ready_; }

  // Decoded tiles kept (all layers), and those still loading.
  std::size_t tileImageCount() const { return tiles_.size(); }
  std::size_t tilesLoading() const;
  // Forgets every decoded tile (their layers fetch them again).
  void clearTileImages();

  // Paints the view into `painter` at its size (benchmarks and snapshots).
  void render(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TileSlot {
    enum class State { loading, loaded, failed } state = State::loading;
    QImage image;
  };
  // The tiles of consecutive layers that share a tile zoom, composed at that
  // zoom into one image: a frame then scales one image instead of every
  // tile, and frames that show the same tiles (a pan within them, a zoom
  // within the tile zoom, a repaint) reuse it.
  struct TileCanvas {
    std::size_t firstLayer = 0;
    std::size_t endLayer = 0;
    int zoom = 0;
    int tileX0 = 0;  // the top-left tile (unwrapped) at the image's origin
    int tileY0 = 0;
    int columns = 0;
    int rows = 0;
    std::uint64_t tilesRevision = 0;
    std::uint64_t composition = 0;  // which composing made the image
    QImage image;
    bool sameAs(const TileCanvas& other) const;
  };
  // The canvases as the last frame drew them, in device pixels: a frame that
  // draws the same canvases moved by whole pixels (a drag, a key pan) shifts
  // this image and draws only the strips that come into view.
  struct TileFrame {
    QImage image;
    std::vector<std::uint64_t> compositions;
    std::vector<QTransform> transforms;  // each canvas's, as drawn into the image
  };
  struct DecodedMarker {
    std::string bitmap;
    std::optional<double> hue;
    QImage image;
  };

  MapViewport viewport() const { return {double(width()), double(height())}; }
  void drawTileLayers(QPainter& painter);
  // Composes the canvas's layers into its image at its tile zoom.
  void composeCanvas(TileCanvas& canvas, const std::vector<VisibleTile>& tiles);
  // The canvas's transform from its pixels to the view's.
  QTransform canvasTransform(const TileCanvas& canvas) const;
  // Brings the frame up to the canvases as `transforms` place them.
  void updateTileFrame(QSize pixels, const std::vector<QTransform>& transforms);
  void drawCanvases(QPainter& painter, const std::vector<QTransform>& transforms) const;
  const QImage* fallbackImage(const RasterTileLayer& layer, const common::TileKey& key, QRectF& source) const;
  void requestTile(const RasterTileLayer& layer, const common::TileKey& key);
  void dropFailedOutOfSight(const std::vector<std::pair<std::string, common::TileKey>>& visible);
  void drawShapes(QPainter& painter);
  void drawPolylines(QPainter& painter);
  void drawMarkers(QPainter& painter);
  const QImage& markerImage(const MapMarker& marker);
  bool tapMarker(QPointF at);
  // The top draggable marker whose box holds the point, or null.
  const MapMarker* draggableMarkerAt(QPointF at) const;
  void zoomBy(double delta, QPointF focus, bool animate);
  void startFling(QPointF velocity);
  void reportCamera(bool fromGesture);
  std::string slotKey(const std::string& layer, const common::TileKey& key) const;

  MapCrs crs_ = MapCrs::epsg3857;
  MapCamera camera_{};
  double minZoom_ = 0;
  double maxZoom_ = 21;
  bool rotationEnabled_ = true;
  QColor background_{0xE8, 0xE6, 0xE1};
  std::vector<RasterTileLayer> layers_;
  std::vector<MapPolygon> polygons_;
  std::vector<MapPolyline> polylines_;
  // Each polyline's points in world pixels at zoom 0, projected once when set.
  std::vector<std::vector<common::PlanePoint>> polylineWorld_;
  PolylineStrokeCache polylineStrokes_;
  std::vector<MapMarker> markers_;
  std::map<std::string, DecodedMarker> markerImages_;
  std::map<std::string, TileSlot> tiles_;
  // Counts the changes of what the tiles draw (a tile landing or failing,
  // slots dropped, new layers): a canvas composed at an older
  // count is composed again.
  std::uint64_t tilesRevision_ = 0;
  std::vector<TileCanvas> canvases_;
  std::uint64_t compositions_ = 0;
  TileFrame frame_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  platform::ui::GestureTracker* gestures_ = nullptr;
  std::unique_ptr<platform::ui::Animation> cameraAnimation_;
  platform::ListenerHandle animationListener_;
  std::function<void(double)> animationStep_;
  double pinchStartZoom_ = 0;

  std::function<void(bool)> cameraChanged_;
  std::function<void(QPointF)> tap_;
  std::function<void(QPointF)> longPress_;
  std::function<void()> mapReady_;
  MarkerDragCallback markerDrag_;
  // The marker being dragged and where its anchor was at the press.
  struct MarkerDrag {
    std::string id;
    QPointF anchorAtPress;
  };
  std::optional<MarkerDrag> draggedMarker_;
  bool ready_ = false;
};

// The default pin of a marker without a picture, 30 x 40 logical pixels, in
// the marker's hue.
QImage defaultMarkerPin(const MapMarker& marker, double devicePixelRatio = 1.0);

}  // namespace orvane::map
