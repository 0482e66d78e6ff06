/*
 * Shows an interactive raster map and turns gestures, keys and the wheel into camera moves. These
 * moves and the animation steps go through setCamera(), which bounds the camera, asks for a
 * repaint and reports the change. A paint draws tiles, then shapes, then markers. Tiles are
 * composed into one canvas per run of layers with the same tile zoom, and the canvases are drawn
 * into a frame that is merely shifted when the map moved by whole pixels. tilesRevision_ rises
 * when tiles arrive or are dropped or the layers change, which makes the next paint compose its
 * canvases again.
 */
#include "map/surface/raster_map_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "map/painters/map_pin_glyph_painter.h"
#include "map/surface/core/screen_polyline.h"
#include "map/surface/line_paint.h"
#include "platform/core/async.h"
#include "platform/core/repeated_log.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// The eased curve of the camera's animated moves.
constexpr platform::ui::CubicCurve kCameraCurve{0.645, 0.045, 0.355, 1.0};
constexpr auto kCameraAnimationTime = 250ms;
constexpr double kKeyPanPixels = 80;
constexpr double kKeyTurnDegrees = 15;
constexpr double kWheelZoomPerNotch = 0.5;
// Tiles kept decoded beyond those on screen.
constexpr std::size_t kTileSlotLimit = 512;
// Rows of a fill that Qt's raster engine keeps on the calling thread.
constexpr int kSerialBandRows = 64;
// Outline simplification: points closer than this on screen are merged.
constexpr double kSimplifyPixels = 0.3;

common::PlanePoint toPlane(QPointF p) { return {p.x(), p.y()}; }
QPointF toQt(const common::PlanePoint& p) { return {p.x, p.y}; }

QColor argb(std::uint32_t colour) { return QColor::fromRgba(colour); }

// The ring's screen points with near-duplicates dropped.
QPolygonF simplified(const std::vector<QPointF>& points) {
  QPolygonF out;
  for (const auto& p : points) {
    if (!out.isEmpty()) {
      const QPointF d = p - out.back();
      // The distance is taken from the last point kept, not the last one seen, so many tiny steps
      // still add up: points at 0, 0.2, 0.4, 0.6 and 0.8 leave 0, 0.4 and 0.8.
      if (d.x() * d.x() + d.y() * d.y() < kSimplifyPixels * kSimplifyPixels) continue;
    }
    out.append(p);
  }
  return out;
}

}  // namespace

RasterMapView::RasterMapView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt then does not clear the widget before a paint, which is why render() starts by filling the
  // whole area with the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  cameraAnimation_ = std::make_unique<platform::ui::Animation>(
      platform::ui::Motion{.duration = kCameraAnimationTime, .curve = kCameraCurve});
  // The step runs before isAnimating() is asked, so the final value still reaches the camera
  // before the step is let go.
  animationListener_ = cameraAnimation_->addListener([this] {
    if (animationStep_) animationStep_(cameraAnimation_->value());
    if (!cameraAnimation_->isAnimating()) animationStep_ = nullptr;
  });

  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->onDragStart([this](const platform::ui::DragDetails& d) {
    stopCameraAnimation();
    draggedMarker_.reset();
    // Position less offset is the place of the press. The marker is looked up there, because by
    // now the pointer may have moved off it.
    if (const MapMarker* marker = draggableMarkerAt(d.position - d.offset)) {
      draggedMarker_ = MarkerDrag{marker->id, screenOf(marker->position)};
    }
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    if (!draggedMarker_) {
      setCamera(panCameraBy(camera_, d.delta.x(), d.delta.y()), true);
      return;
    }
    // Worked out from the press and the whole offset rather than by adding up deltas, so rounding
    // on the way through pointAt() and back does not accumulate.
    const QPointF anchor = draggedMarker_->anchorAtPress + d.offset;
    for (auto& marker : markers_) {
      // The marker is found by id at each update, since setMarkers() may have replaced the list
      // during the drag.
      if (marker.id == draggedMarker_->id) marker.position = pointAt(anchor);
    }
    update();
    if (markerDrag_) markerDrag_(draggedMarker_->id, anchor, false);
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) {
    if (!draggedMarker_) {
      if (d.velocity.manhattanLength() > 0) startFling(d.velocity);
      return;
    }
    // The drag is cleared before the callback runs, so a handler that changes the markers or the
    // camera finds no drag in progress.
    const MarkerDrag drag = *std::exchange(draggedMarker_, std::nullopt);
    if (markerDrag_) markerDrag_(drag.id, drag.anchorAtPress + d.offset, true);
  });
  gestures_->onPinchStart([this](const platform::ui::PinchDetails&) {
    stopCameraAnimation();
    pinchStartZoom_ = camera_.zoom;
  });
  gestures_->onPinchUpdate([this](const platform::ui::PinchDetails& p) {
    // The logarithm below has no finite value for a scale of zero or less.
    if (p.scale <= 0) return;
    // The scale is relative to the start of the pinch, and so is the zoom: from zoom 10 a scale of
    // 2 gives 11 and a scale of 0.5 gives 9.
    const double zoom = std::clamp(pinchStartZoom_ + std::log2(p.scale), minZoom_, maxZoom_);
    setCamera(zoomCameraAround(camera_, viewport(), toPlane(p.focalPoint), zoom), true);
  });
  gestures_->onWheel([this](const platform::ui::WheelDetails& w) {
    stopCameraAnimation();
    const double notches = w.delta.y() / platform::ui::kWheelNotchPixels;
    // With Shift the wheel turns the map by 15 degrees a notch. When rotation is disabled such a
    // turn of the wheel does nothing; it does not fall back to zooming.
    if (w.modifiers.testFlag(Qt::ShiftModifier)) {
      if (!rotationEnabled_) return;
      MapCamera turned = camera_;
      turned.rotationDeg += notches * kKeyTurnDegrees;
      setCamera(turned, true);
      return;
    }
    zoomBy(notches * kWheelZoomPerNotch, w.position, false);
  });
  gestures_->onDoubleTap([this](QPointF at) { zoomBy(1, at, true); });
  gestures_->onTap([this](QPointF at) {
    setFocus(Qt::MouseFocusReason);
    // A marker that handles the tap consumes it, and only a tap that hits none is passed to the
    // map's own callback.
    if (tapMarker(at)) return;
    if (tap_) tap_(at);
  });
  gestures_->onLongPress([this](QPointF at) {
    if (longPress_) longPress_(at);
  });
}

// alive_ is shared with tile loads still under way, which read it when they resume and leave the
// view alone once it is false. The animation listener captures this and has to be detached as
// well.
RasterMapView::~RasterMapView() {
  *alive_ = false;
  animationListener_.remove();
}

// Tiles and projected points belong to one projection, so a change drops the tiles and sends the
// polylines through setPolylines() again. The list is moved out into the parameter and back,
// without copying points, and the repaint is asked for there.
void RasterMapView::setCrs(MapCrs crs) {
  if (crs == crs_) return;
  crs_ = crs;
  tiles_.clear();
  ++tilesRevision_;
  setPolylines(std::move(polylines_));
}

// Keeps polylineWorld_ in step with polylines_, entry for entry, because drawPolylines() reads
// both by the same index. Projecting once here saves doing it at each paint, and the cached
// strokes are cleared because they are built from these points.
void RasterMapView::setPolylines(std::vector<MapPolyline> polylines) {
  polylines_ = std::move(polylines);
  polylineWorld_.clear();
  polylineStrokes_.clear();
  polylineWorld_.reserve(polylines_.size());
  for (const MapPolyline& line : polylines_) {
    std::vector<common::PlanePoint> world;
    world.reserve(line.points.size());
    for (const common::GeoPoint& point : line.points) world.push_back(projectToWorld(crs_, point));
    polylineWorld_.push_back(std::move(world));
  }
  update();
}

void RasterMapView::setZoomLimits(double minZoom, double maxZoom) {
  minZoom_ = minZoom;
  // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it: 5 and 3
  // become 5 and 5.
  maxZoom_ = std::max(minZoom, maxZoom);
  camera_.zoom = std::clamp(camera_.zoom, minZoom_, maxZoom_);
}

void RasterMapView::setBackground(QColor colour) {
  background_ = colour;
  update();
}

void RasterMapView::setCamera(MapCamera camera, bool fromGesture) {
  // A NaN would pass through the clamping below and spoil every position computed from the camera,
  // so such a camera is refused whole and the old one stays.
  if (!std::isfinite(camera.zoom) || !std::isfinite(camera.centre.x) || !std::isfinite(camera.centre.y)) return;
  camera.zoom = std::clamp(camera.zoom, minZoom_, maxZoom_);
  if (wrapsHorizontally(crs_)) {
    // The world is 256 units wide and repeats sideways. fmod keeps the sign, so a negative rest is
    // lifted by one width: 270 becomes 14 and -10 becomes 246. There is no copy above or below, so
    // y stops at the edge.
    camera.centre.x = std::fmod(camera.centre.x, 256.0);
    if (camera.centre.x < 0) camera.centre.x += 256.0;
    camera.centre.y = std::clamp(camera.centre.y, 0.0, 256.0);
  }
  // An unchanged camera is neither painted nor reported, so a callback that sets the same camera
  // again does not loop. For a changed one, camera_ is assigned before the report, and the
  // callback reads the new values.
  if (camera == camera_) return;
  camera_ = camera;
  update();
  reportCamera(fromGesture);
}

void RasterMapView::centreOn(const common::GeoPoint& point, std::optional<double> zoom) {
  MapCamera camera = camera_;
  camera.centre = projectToWorld(crs_, point);
  if (zoom) camera.zoom = *zoom;
  setCamera(camera);
}

common::GeoPoint RasterMapView::centrePoint() const { return unprojectFromWorld(crs_, camera_.centre); }

void RasterMapView::reportCamera(bool fromGesture) {
  if (cameraChanged_) cameraChanged_(fromGesture);
}

// One move runs at a time, so a running one is stopped first. Without animation the step is called
// once with 1.0, which means that each step given here must reach its target at 1.
void RasterMapView::runCameraAnimation(std::function<void(double)> step, bool animate) {
  stopCameraAnimation();
  if (!animate) {
    step(1.0);
    return;
  }
  // The value goes back to 0 before the new step is installed; a notification caused by this reset
  // finds no step to run.
  cameraAnimation_->setValue(0);
  animationStep_ = std::move(step);
  cameraAnimation_->forward();
}

void RasterMapView::stopCameraAnimation() {
  cameraAnimation_->stop();
  animationStep_ = nullptr;
}

bool RasterMapView::cameraAnimating() const { return cameraAnimation_->isAnimating(); }

void RasterMapView::animateCamera(const MapCamera& target, bool animate) {
  const MapCamera start = camera_;
  MapCamera end = target;
  // Clamped here although setCamera() does it too: otherwise the zoom would hit its limit part way
  // and stand still while the centre moved on.
  end.zoom = std::clamp(end.zoom, minZoom_, maxZoom_);
  // From 250 to 10 the plain way is 240 units back. The end becomes 266 instead, 16 units forward,
  // and setCamera() wraps the steps beyond 256 to the start of the world.
  if (wrapsHorizontally(crs_)) {
    // Across the antimeridian the short way round.
    while (end.centre.x - start.centre.x > 128) end.centre.x -= 256;
    while (start.centre.x - end.centre.x > 128) end.centre.x += 256;
  }
  const double delta = shortestRotationDelta(start.rotationDeg, end.rotationDeg);
  runCameraAnimation([this, start, end, delta](double t) { setCamera(interpolateCamera(start, end, delta, t)); },
                     animate);
}

void RasterMapView::zoomBy(double delta, QPointF focus, bool animate) {
  // Clamping has to come before the camera is worked out. Done later, in setCamera(), it would
  // shorten the zoom but not the matching shift of the centre, and the map would slide away from
  // under the focus.
  const double zoom = std::clamp(camera_.zoom + delta, minZoom_, maxZoom_);
  const MapCamera target = zoomCameraAround(camera_, viewport(), toPlane(focus), zoom);
  if (!animate) {
    setCamera(target, true);
    return;
  }
  const MapCamera start = camera_;
  runCameraAnimation([this, start, target](double t) { setCamera(interpolateCamera(start, target, 0, t), true); },
                     true);
}

void RasterMapView::startFling(QPointF velocity) {
  // Glide a third of a second's travel, slowing down.
  const MapCamera start = camera_;
  // A velocity of 1000 along an axis gives a glide of 300 pixels, spread over the time and curve
  // of the shared camera animation.
  const MapCamera end = panCameraBy(camera_, velocity.x() * 0.3, velocity.y() * 0.3);
  runCameraAnimation([this, start, end](double t) { setCamera(interpolateCamera(start, end, 0, t), true); }, true);
}

void RasterMapView::keyPressEvent(QKeyEvent* event) {
  // Ctrl makes the left and right keys turn the map instead of panning it; when rotation is
  // disabled they pan with Ctrl too.
  const bool turn = event->modifiers().testFlag(Qt::ControlModifier) && rotationEnabled_;
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Left:
      if (turn) {
        MapCamera c = camera_;
        c.rotationDeg -= kKeyTurnDegrees;
        setCamera(c, true);
      } else {
        // The amount is how far the map's content moves, as with a drag. Looking further left
        // means pushing the content right, hence the positive sign.
        setCamera(panCameraBy(camera_, kKeyPanPixels, 0), true);
      }
      break;
    case Qt::Key_Right:
      if (turn) {
        MapCamera c = camera_;
        c.rotationDeg += kKeyTurnDegrees;
        setCamera(c, true);
      } else {
        setCamera(panCameraBy(camera_, -kKeyPanPixels, 0), true);
      }
      break;
    case Qt::Key_Up: setCamera(panCameraBy(camera_, 0, kKeyPanPixels), true); break;
    case Qt::Key_Down: setCamera(panCameraBy(camera_, 0, -kKeyPanPixels), true); break;
    case Qt::Key_Plus:
    // The equals key counts as plus because many keyboards have both on one key, and zooming in
    // then works without Shift.
    case Qt::Key_Equal: zoomBy(1, centre, true); break;
    case Qt::Key_Minus: zoomBy(-1, centre, true); break;
    // Returning here skips accept(), so a key that the map does not use can travel on to the
    // parent widget.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void RasterMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the first size with an area makes the map ready, and ready_ keeps later resizes from
  // reporting it again. The timer has this view as its context, so nothing is called if the view
  // is destroyed first.
  if (ready_ || width() <= 0 || height() <= 0) return;
  ready_ = true;
  // Reported from the loop, so the owner's set-up around the first layout ends first.
  QTimer::singleShot(0, this, [this] {
    if (mapReady_) mapReady_();
  });
}

void RasterMapView::setLayers(std::vector<RasterTileLayer> layers) {
  // The list order is the drawing order in drawTileLayers(). A stable sort keeps layers of equal
  // z-index in the order they were given.
  std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.zIndex < b.zIndex; });
  // Tiles of layers that are gone are dropped.
  std::erase_if(tiles_, [&layers](const auto& entry) {
    return std::none_of(layers.begin(), layers.end(), [&entry](const RasterTileLayer& layer) {
      // The separator is compared as well, so a layer with the key "a" does not keep the tiles of
      // a removed layer "ab".
      return entry.first.compare(0, layer.key.size() + 1, layer.key + "|") == 0;
    });
  });
  layers_ = std::move(layers);
  // Raised even if no tile was dropped: opacity or sources may differ while the layers' positions
  // in the list, which a canvas is compared by, stay the same.
  ++tilesRevision_;
  update();
}

void RasterMapView::setMarkers(std::vector<MapMarker> markers) {
  markers_ = std::move(markers);
  // Decoded images are kept by marker id, so a marker that only moved is not decoded again.
  std::erase_if(markerImages_, [this](const auto& entry) {
    return std::none_of(markers_.begin(), markers_.end(), [&entry](const MapMarker& m) { return m.id == entry.first; });
  });
  update();
}

QPointF RasterMapView::screenOf(const common::GeoPoint& point) const {
  // The copy of the point nearest the centre is taken. With the centre at 250, a point at 5 counts
  // as 261 and lies 11 units ahead instead of 245 behind.
  auto world = projectToWorld(crs_, point);
  if (wrapsHorizontally(crs_)) {
    while (world.x - camera_.centre.x > 128) world.x -= 256;
    while (camera_.centre.x - world.x > 128) world.x += 256;
  }
  return toQt(worldToScreen(camera_, viewport(), world));
}

common::GeoPoint RasterMapView::pointAt(QPointF screen) const {
  auto world = screenToWorld(camera_, viewport(), toPlane(screen));
  // The view can reach over the seam into a neighbouring copy of the world, so x is brought back
  // into range before it is unprojected: -3 becomes 253.
  if (wrapsHorizontally(crs_)) {
    world.x = std::fmod(world.x, 256.0);
    if (world.x < 0) world.x += 256.0;
  }
  return unprojectFromWorld(crs_, world);
}

std::size_t RasterMapView::tilesLoading() const {
  return static_cast<std::size_t>(std::count_if(tiles_.begin(), tiles_.end(), [](const auto& e) {
    return e.second.state == TileSlot::State::loading;
  }));
}

void RasterMapView::clearTileImages() {
  tiles_.clear();
  // Without this the next paint would find its canvases unchanged, reuse them and never request
  // the cleared tiles again.
  ++tilesRevision_;
  update();
}

// Gives keys such as "base|5/16/10": layer, zoom, column, row. setLayers() and
// dropFailedOutOfSight() recover the layer from the part before the first bar, so a layer's own
// key must not contain one.
std::string RasterMapView::slotKey(const std::string& layer, const common::TileKey& key) const {
  return layer + "|" + std::to_string(key.zoom) + "/" + std::to_string(key.x) + "/" + std::to_string(key.y);
}

void RasterMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  render(painter);
}

void RasterMapView::render(QPainter& painter) {
  painter.fillRect(QRectF(0, 0, width(), height()), background_);
  drawTileLayers(painter);
  drawShapes(painter);
  drawMarkers(painter);
}

// Compares what a canvas is composed from, not the camera. A pan over the same tiles or a zoom
// within one tile level leaves it equal, and only its placement changes. The image and composition
// number are results and are left out.
bool RasterMapView::TileCanvas::sameAs(const TileCanvas& other) const {
  return firstLayer == other.firstLayer && endLayer == other.endLayer && zoom == other.zoom &&
         tileX0 == other.tileX0 && tileY0 == other.tileY0 && columns == other.columns && rows == other.rows &&
         tilesRevision == other.tilesRevision;
}

void RasterMapView::drawTileLayers(QPainter& painter) {
  if (width() <= 0 || height() <= 0) return;
  std::vector<TileCanvas> canvases;
  // Only neighbouring layers share a canvas, because joining others would change the drawing
  // order: layers with tile zooms 5, 5, 3 and 5 make three canvases.
  for (std::size_t first = 0; first < layers_.size();) {
    const int z = tileZoomFor(camera_.zoom, layers_[first].maxNativeZoom);
    std::size_t end = first + 1;
    while (end < layers_.size() && tileZoomFor(camera_.zoom, layers_[end].maxNativeZoom) == z) ++end;
    const auto tiles = visibleTiles(camera_, viewport(), z, crs_);
    TileCanvas wanted{.firstLayer = first, .endLayer = end, .zoom = z, .tilesRevision = tilesRevision_};
    if (tiles.empty()) {
      // With an empty list this removes no failed tiles and only trims the store when it is above
      // its limit.
      dropFailedOutOfSight({});
      first = end;
      continue;
    }
    int x1 = INT_MIN;
    int y1 = INT_MIN;
    wanted.tileX0 = INT_MAX;
    wanted.tileY0 = INT_MAX;
    for (const auto& tile : tiles) {
      // The column comes from the tile's origin in pixels at zoom z, as it is the origin that
      // places the tile on the canvas. Rounding absorbs any floating-point error in the division.
      const int x = static_cast<int>(std::lround(tile.origin.x / 256));
      const int y = static_cast<int>(std::lround(tile.origin.y / 256));
      wanted.tileX0 = std::min(wanted.tileX0, x);
      wanted.tileY0 = std::min(wanted.tileY0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    wanted.columns = x1 - wanted.tileX0 + 1;
    wanted.rows = y1 - wanted.tileY0 + 1;
    const auto previous = std::find_if(canvases_.begin(), canvases_.end(), [&wanted](const TileCanvas& canvas) {
      return canvas.firstLayer == wanted.firstLayer && canvas.endLayer == wanted.endLayer;
    });
    // An equal canvas hands on its composition number along with its image; the unchanged number
    // tells updateTileFrame() that the pixels are the ones it already drew.
    if (previous != canvases_.end() && previous->sameAs(wanted)) {
      wanted.composition = previous->composition;
      wanted.image = std::move(previous->image);
    } else {
      // The old image's memory is reused when it has the size.
      if (previous != canvases_.end()) wanted.image = std::move(previous->image);
      composeCanvas(wanted, tiles);
    }
    canvases.push_back(std::move(wanted));
    first = end;
  }
  canvases_ = std::move(canvases);
  if (canvases_.empty()) return;

  // Composed in device pixels, so that a whole-pixel move is a copy.
  const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  // Rounded up so that a fractional ratio leaves no uncovered edge: 101 units at 1.5 need 152
  // pixels.
  const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
  std::vector<QTransform> transforms;
  transforms.reserve(canvases_.size());
  // Qt applies the left factor first, so a canvas is placed in widget units and then scaled to
  // device pixels.
  for (const auto& canvas : canvases_) transforms.push_back(canvasTransform(canvas) * QTransform::fromScale(ratio, ratio));
  updateTileFrame(pixels, transforms);
  painter.drawImage(QRectF(0, 0, width(), height()), frame_.image);
}

QTransform RasterMapView::canvasTransform(const TileCanvas& canvas) const {
  // The calls below act on a canvas pixel from the last to the first: it is taken relative to the
  // camera's centre, scaled, turned and moved to the middle of the widget. Tiles of zoom 10 under
  // a camera at 10.5 are enlarged by about 1.41.
  const double scale = std::exp2(camera_.zoom - canvas.zoom);
  const double toZ = std::exp2(canvas.zoom);
  QTransform transform;
  transform.translate(width() / 2.0, height() / 2.0);
  transform.rotate(camera_.rotationDeg);
  transform.scale(scale, scale);
  // The centre is in world units and toZ makes it pixels at the tile zoom. With the centre at 128
  // and tile zoom 2 it is pixel 512, so a canvas that starts at column 1 begins 256 pixels before
  // it.
  transform.translate(-camera_.centre.x * toZ + canvas.tileX0 * 256.0, -camera_.centre.y * toZ + canvas.tileY0 * 256.0);
  return transform;
}

namespace {

// The whole-pixel move from `from` to `to` when that is all that differs
// (within a thousandth of a pixel).
std::optional<QPoint> wholePixelShift(const QTransform& from, const QTransform& to) {
  // Scale and rotation must match exactly, since any change there means sampling the tiles anew.
  // Only the offsets may differ: from 10.2 to 13.2 is a shift of 3, from 10.2 to 13.4 is none.
  if (from.m11() != to.m11() || from.m12() != to.m12() || from.m21() != to.m21() || from.m22() != to.m22() ||
      from.m13() != to.m13() || from.m23() != to.m23() || from.m33() != to.m33()) {
    return std::nullopt;
  }
  const double dx = to.dx() - from.dx();
  const double dy = to.dy() - from.dy();
  const double x = std::round(dx);
  const double y = std::round(dy);
  if (std::abs(dx - x) > 1e-3 || std::abs(dy - y) > 1e-3 || std::abs(x) > 1e6 || std::abs(y) > 1e6) return std::nullopt;
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}

// Moves the image's pixels by `shift` (smaller than the image) in place; the
// strips that come into view keep what they had.
void shiftPixels(QImage& image, QPoint shift) {
  const int width = image.width();
  const int height = image.height();
  // For a shift of 3 to the right, count pixels are read from column 0 and written from column 3;
  // for 3 to the left it is the reverse.
  const int count = width - std::abs(shift.x());
  const int from = std::max(0, -shift.x());
  const int to = std::max(0, shift.x());
  const auto move = [&](int y) {
    auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y + shift.y())) + to;
    const auto* source = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)) + from;
    // With no vertical shift, source and target overlap within one row, which memmove allows and
    // memcpy does not.
    std::memmove(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
  };
  // Rows move away from where they are read next.
  if (shift.y() > 0) {
    // With 10 rows and a shift of 2, row 7 goes to 9, then 6 to 8, and so on. Starting at the top
    // would overwrite row 2 before it was read.
    for (int y = height - 1 - shift.y(); y >= 0; --y) move(y);
  } else {
    for (int y = -shift.y(); y < height; ++y) move(y);
  }
}

}  // namespace

void RasterMapView::updateTileFrame(QSize pixels, const std::vector<QTransform>& transforms) {
  std::vector<std::uint64_t> compositions;
  compositions.reserve(canvases_.size());
  for (const auto& canvas : canvases_) compositions.push_back(canvas.composition);
  std::optional<QPoint> shift;
  // A shift needs a frame of the same size made from the same compositions. Equal lists also have
  // equal lengths, so frame_.transforms has an entry for each index used below.
  if (frame_.image.size() == pixels && frame_.compositions == compositions) {
    for (std::size_t i = 0; i < transforms.size(); ++i) {
      const auto step = wholePixelShift(frame_.transforms[i], transforms[i]);
      // The frame holds all canvases merged into one image, so a shift works only if every canvas
      // moves by the same step.
      if (!step || (shift && *shift != *step)) {
        shift.reset();
        break;
      }
      shift = step;
    }
  }
  if (shift && shift->isNull()) return;  // the same frame
  // A move by the full width or height leaves nothing to reuse, and shiftPixels() relies on a
  // smaller one.
  if (!shift || std::abs(shift->x()) >= pixels.width() || std::abs(shift->y()) >= pixels.height()) {
    if (frame_.image.size() != pixels) frame_.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame_.image.fill(Qt::transparent);
    frame_.compositions = std::move(compositions);
    frame_.transforms = transforms;
    QPainter painter(&frame_.image);
    drawCanvases(painter, frame_.transforms);
    return;
  }
  // The transforms the image was drawn with, moved: the frame keeps the
  // fraction of a pixel it was drawn at, so drift cannot build up.
  for (auto& transform : frame_.transforms) transform *= QTransform::fromTranslate(shift->x(), shift->y());
  shiftPixels(frame_.image, *shift);
  QPainter painter(&frame_.image);
  const int w = pixels.width();
  const int h = pixels.height();
  std::vector<QRect> strips;
  // A move to the right by 5 bares the 5 leftmost columns, and a move up by 5 the 5 bottom rows.
  // In a diagonal move the two strips share a corner, which is drawn twice without harm because
  // each band is cleared first.
  if (shift->x() > 0) strips.emplace_back(0, 0, shift->x(), h);
  if (shift->x() < 0) strips.emplace_back(w + shift->x(), 0, -shift->x(), h);
  if (shift->y() > 0) strips.emplace_back(0, 0, w, shift->y());
  if (shift->y() < 0) strips.emplace_back(0, h + shift->y(), w, -shift->y());
  for (const QRect& strip : strips) {
    // In bands that Qt's raster engine draws on this thread: a taller fill
    // goes to its thread pool, and for a strip a few pixels wide the hand-off
    // and the wait cost more than the drawing.
    for (int top = strip.top(); top <= strip.bottom(); top += kSerialBandRows) {
      const QRect band = strip.intersected(QRect(strip.left(), top, strip.width(), kSerialBandRows));
      painter.setClipRect(band);
      // The strip still holds old pixels after the shift. Source mode replaces them with
      // transparency, whereas in the normal mode a transparent fill changes nothing and
      // translucent tiles would blend with the leftovers.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(band, Qt::transparent);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      drawCanvases(painter, frame_.transforms);
    }
  }
}

void RasterMapView::drawCanvases(QPainter& painter, const std::vector<QTransform>& transforms) const {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    painter.setTransform(transforms[i]);
    painter.drawImage(QPointF(0, 0), canvases_[i].image);
  }
  // The caller sets the clip and fills its next band in frame pixels, so no canvas transform may
  // stay behind.
  painter.resetTransform();
}

void RasterMapView::composeCanvas(TileCanvas& canvas, const std::vector<VisibleTile>& tiles) {
  // Each composing gets a new number, even into a reused image, because updateTileFrame() compares
  // numbers and never pixels.
  canvas.composition = ++compositions_;
  const QSize size(canvas.columns * 256, canvas.rows * 256);
  if (canvas.image.size() != size) canvas.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  canvas.image.fill(Qt::transparent);
  QPainter painter(&canvas.image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const QPointF origin(canvas.tileX0 * 256.0, canvas.tileY0 * 256.0);
  std::vector<std::pair<std::string, common::TileKey>> visible;
  visible.reserve(tiles.size());
  for (std::size_t i = canvas.firstLayer; i < canvas.endLayer; ++i) {
    const RasterTileLayer& layer = layers_[i];
    painter.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
    visible.clear();
    for (const auto& tile : tiles) {
      const std::string key = slotKey(layer.key, tile.key);
      visible.emplace_back(layer.key, tile.key);
      const QRectF target(tile.origin.x - origin.x(), tile.origin.y - origin.y(), 256, 256);
      const auto slot = tiles_.find(key);
      if (slot != tiles_.end() && slot->second.state == TileSlot::State::loaded) {
        painter.drawImage(target, slot->second.image);
        continue;
      }
      // Only a tile without a slot is requested. A loading or failed one keeps its slot, so
      // repaints do not start it again; until an image is there, a part of a coarser tile stands
      // in.
      if (slot == tiles_.end()) requestTile(layer, tile.key);
      QRectF source;
      if (const QImage* parent = fallbackImage(layer, tile.key, source)) painter.drawImage(target, *parent, source);
    }
    dropFailedOutOfSight(visible);
  }
}

// Looks up to four zoom levels up for a loaded tile and sets source to the part that covers the
// wanted one. Tile 13/6 at zoom 5 lies in 6/3 at zoom 4, and in a 256-pixel image its quarter
// starts at 128, 0. The pointer refers into tiles_, so it is good only until that slot changes.
const QImage* RasterMapView::fallbackImage(const RasterTileLayer& layer, const common::TileKey& key, QRectF& source) const {
  for (int d = 1; d <= 4 && key.zoom - d >= 0; ++d) {
    const common::TileKey parent{key.x >> d, key.y >> d, key.zoom - d};
    const auto slot = tiles_.find(slotKey(layer.key, parent));
    if (slot == tiles_.end() || slot->second.state != TileSlot::State::loaded) continue;
    const QImage& image = slot->second.image;
    const double part = double(image.width()) / (1 << d);
    const double partY = double(image.height()) / (1 << d);
    source = QRectF((key.x - (parent.x << d)) * part, (key.y - (parent.y << d)) * partY, part, partY);
    return &image;
  }
  return nullptr;
}

void RasterMapView::requestTile(const RasterTileLayer& layer, const common::TileKey& key) {
  if (!layer.fetch) return;
  const std::string slot = slotKey(layer.key, key);
  // The slot is entered before the load starts, because the finished load looks for it and throws
  // its result away when it is missing.
  tiles_[slot] = TileSlot{};
  RasterTileImage tile{.label = layer.key,
                       .revision = 0,
                       .x = key.x,
                       .y = key.y,
                       .z = key.zoom,
                       .fetch = layer.fetch,
                       .keepInImageCache = layer.useCache,
                       .onLoaded = layer.onLoaded,
                       .onFailed = layer.onError};
  // The lambda captures nothing on purpose: it is a coroutine that can outlive this function, and
  // captures would be gone with the lambda object, while parameters are kept in the coroutine's
  // own frame.
  auto load = [](RasterTileImage tile, std::string slot, QPointer<RasterMapView> view,
                 std::shared_ptr<bool> alive) -> QCoro::Task<> {
    const std::string source = tile.label;
    QImage image;
    bool ok = true;
    std::string failure;
    try {
      image = co_await resolveRasterTileImage(std::move(tile));
    } catch (const std::exception& error) {
      ok = false;
      failure = error.what();
    }
    // The view may have been destroyed during the wait, so this comes before anything that touches
    // it.
    if (!*alive || !view) co_return;
    // The slot is looked up afresh by its key, as the map may have changed while the load was
    // waiting.
    const auto it = view->tiles_.find(slot);
    if (it == view->tiles_.end()) co_return;  // dropped meanwhile
    if (ok) {
      it->second.state = TileSlot::State::loaded;
      it->second.image = std::move(image);
    } else {
      it->second.state = TileSlot::State::failed;
      // One line per source and kind, then a count: offline every tile fails.
      platform::logRepeated("[raster] " + source + (failure.ends_with(": no tile") ? ": no tile" : ": failed"),
                            "[raster] " + failure);
    }
    // update() alone would repaint the old canvas; the raised revision has it composed again with
    // this result.
    ++view->tilesRevision_;
    view->update();
  };
  platform::runDetached(load(std::move(tile), slot, QPointer<RasterMapView>(this), alive_));
}

// Clears up after one layer has been composed. That layer's failed tiles go once they are out of
// sight, so they are tried again when they come back into view, while those in sight stay, or each
// new composing would request them again.
void RasterMapView::dropFailedOutOfSight(const std::vector<std::pair<std::string, common::TileKey>>& visible) {
  std::vector<std::string> keep;
  keep.reserve(visible.size());
  for (const auto& [layer, key] : visible) keep.push_back(slotKey(layer, key));
  // Sorted for the binary search below, which is made for many slots on each call.
  std::sort(keep.begin(), keep.end());
  const auto inSight = [&keep](const std::string& key) { return std::binary_search(keep.begin(), keep.end(), key); };
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    const bool failed = it->second.state == TileSlot::State::failed;
    const std::string layerKey = it->first.substr(0, it->first.find('|'));
    const bool ofThisLayer = !visible.empty() && layerKey == visible.front().first;
    if (ofThisLayer && failed && !inSight(it->first)) {
      it = tiles_.erase(it);
      ++tilesRevision_;
    } else {
      ++it;
    }
  }
  // Above the limit, loaded tiles out of sight go (loading ones finish first).
  if (tiles_.size() <= kTileSlotLimit) return;
  // Goes in the map's own order, not by age, and stops as soon as the limit is met. Tiles in sight
  // are spared, so the count may stay above it.
  for (auto it = tiles_.begin(); it != tiles_.end() && tiles_.size() > kTileSlotLimit;) {
    if (it->second.state == TileSlot::State::loaded && !inSight(it->first)) {
      it = tiles_.erase(it);
      ++tilesRevision_;
    } else {
      ++it;
    }
  }
}

void RasterMapView::drawShapes(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto screenRing = [this](const std::vector<common::GeoPoint>& ring) {
    std::vector<QPointF> points;
    points.reserve(ring.size());
    for (const auto& p : ring) points.push_back(screenOf(p));
    return simplified(points);
  };
  for (const auto& polygon : polygons_) {
    if (polygon.outerRing.size() < 3) continue;
    QPainterPath path;
    // With odd-even filling a hole stays open whichever way its ring runs.
    path.setFillRule(Qt::OddEvenFill);
    const QPolygonF outer = screenRing(polygon.outerRing);
    // A polygon that is tiny on screen can shrink to fewer than three points when simplified, and
    // is then not drawn.
    if (outer.size() < 3) continue;
    path.addPolygon(outer);
    path.closeSubpath();
    for (const auto& hole : polygon.holes) {
      if (hole.size() < 3) continue;
      path.addPolygon(screenRing(hole));
      path.closeSubpath();
    }
    QPen pen(argb(polygon.strokeColour), polygon.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt draws a pen of width 0 as a line one pixel wide, so having no outline takes an explicit
    // empty pen.
    painter.setPen(polygon.strokeWidth > 0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(argb(polygon.fillColour));
    // A polygon's label point and value are data (a circle's centre and
    // radius in metres, which its owner reads back), not a caption.
    painter.drawPath(path);
  }
  painter.setBrush(Qt::NoBrush);
  drawPolylines(painter);
  painter.restore();
}

void RasterMapView::drawPolylines(QPainter& painter) {
  const bool wraps = wrapsHorizontally(crs_);
  const auto& strokes = polylineStrokes_.at(camera_.zoom, camera_.rotationDeg, polylines_, polylineWorld_);
  // Each outline is moved to its first point's place, by the camera's
  // transform as the screen points take it.
  const double scale = std::exp2(camera_.zoom);
  const double radians = camera_.rotationDeg * std::numbers::pi / 180.0;
  // c and s scale and turn an offset from the centre in one step. At zoom 1 without rotation c is
  // 2 and s is 0, so an anchor 10 world units to the right lies 20 pixels from the middle.
  const double c = std::cos(radians) * scale;
  const double s = std::sin(radians) * scale;
  const QRectF area(0, 0, width(), height());
  std::vector<LinePaint> paints;
  paints.reserve(polylines_.size());
  for (std::size_t i = 0; i < polylines_.size(); ++i) {
    const MapPolyline& line = polylines_[i];
    if (line.points.size() < 2) continue;
    const PolylineStrokeCache::Stroke& stroke = strokes[i];
    double dx = stroke.anchor.x - camera_.centre.x;
    if (wraps) {
      // Gives the offset that takes x to its copy nearest the centre. If the anchor and both ends
      // of the line's range share it, the whole line lies on one copy and its cached outline can
      // simply be moved.
      const auto shiftOf = [this](double x) { return nearestCopyOffset(x - camera_.centre.x) - (x - camera_.centre.x); };
      const double shift = shiftOf(stroke.anchor.x);
      // A line that the seam opposite the centre cuts has its points on two
      // copies of the world: it is thinned and stroked as the camera shows it.
      if (shiftOf(stroke.minX) != shift || shiftOf(stroke.maxX) != shift) {
        const auto screen = screenPolyline(camera_, viewport(), polylineWorld_[i], wraps);
        if (screen.size() < 2) continue;
        LinePaint paint{.pen = QPen(argb(line.colour), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
        paint.polyline.reserve(static_cast<qsizetype>(screen.size()));
        for (const auto& p : screen) paint.polyline.append(toQt(p));
        // Half the pen's width reaches beyond the points, with one pixel more for the soft edge;
        // without it a thick line just outside the view would be left out too early.
        const double margin = line.width / 2 + 1;
        paint.bounds = paint.polyline.boundingRect().adjusted(-margin, -margin, margin, margin);
        if (paint.bounds.intersects(area)) paints.push_back(std::move(paint));
        continue;
      }
      dx += shift;
    }
    if (stroke.outline.isEmpty()) continue;
    const double dy = stroke.anchor.y - camera_.centre.y;
    // The paint only points to the cached outline, so polylineStrokes_ must not be changed before
    // paintLines() has run.
    LinePaint paint{.outline = &stroke.outline,
                    .place = QTransform::fromTranslate(width() / 2.0 + dx * c - dy * s, height() / 2.0 + dx * s + dy * c),
                    .colour = argb(line.colour)};
    // One pixel more for the antialiased edge.
    paint.bounds = paint.place.mapRect(stroke.outline.controlPointRect()).adjusted(-1, -1, 1, 1);
    if (paint.bounds.intersects(area)) paints.push_back(std::move(paint));
  }
  paintLines(painter, paints, area);
}

const QImage& RasterMapView::markerImage(const MapMarker& marker) {
  auto& decoded = markerImages_[marker.id];
  const std::string& bytes = marker.secondBitmap ? *marker.secondBitmap : marker.bitmap;
  // The image is decoded again only when its bytes or hue differ from those it was made from, so
  // repainting or moving a marker costs no decoding.
  if (decoded.image.isNull() || decoded.bitmap != bytes || decoded.hue != marker.hue) {
    decoded.bitmap = bytes;
    decoded.hue = marker.hue;
    decoded.image = QImage();
    if (!bytes.empty()) {
      decoded.image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Empty or unreadable bytes end in the drawn pin. As the image is then no longer null, a bad
    // bitmap is not decoded again at each paint.
    if (decoded.image.isNull()) decoded.image = defaultMarkerPin(marker, devicePixelRatioF());
  }
  return decoded.image;
}

void RasterMapView::drawMarkers(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const auto& marker : markers_) {
    const QPointF at = screenOf(marker.position);
    const auto box = markerBoxAt(toPlane(at), marker.width, marker.height, marker.anchorX, marker.anchorY);
    const QImage& image = markerImage(marker);
    // A flat marker lies on the map and turns with it; others stay upright.
    const double turn = marker.rotationDeg + (marker.flat ? camera_.rotationDeg : 0);
    painter.save();
    const QPointF centre(box.left + box.width / 2, box.top + box.height / 2);
    if (turn != 0) {
      // Turning about the marker's position rather than the middle of its box keeps the anchor on
      // its place on the map.
      painter.translate(at);
      painter.rotate(turn);
      painter.translate(-at);
    }
    // Scaled to fit its box, keeping its shape.
    QSizeF size = image.deviceIndependentSize();
    // An image of 40 by 20 in a box of 30 by 30 becomes 30 by 15 and is then centred in the box.
    size.scale(box.width, box.height, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()),
                      image);
    painter.restore();
  }
  painter.restore();
}

// Searches from the back, because later markers are painted over earlier ones and the topmost
// should be caught. The pointer refers into markers_ and lasts until the list changes, so the drag
// start copies what it needs at once.
const MapMarker* RasterMapView::draggableMarkerAt(QPointF at) const {
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    if (!it->draggable) continue;
    const auto box = markerBoxAt(toPlane(screenOf(it->position)), it->width, it->height, it->anchorX, it->anchorY);
    if (QRectF(box.left, box.top, box.width, box.height).contains(at)) return &*it;
  }
  return nullptr;
}

// Takes the topmost marker that has a handler. One without a handler lets the tap through to a
// marker beneath it or, when this returns false, to the map.
bool RasterMapView::tapMarker(QPointF at) {
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    if (!it->onTap) continue;
    const auto box = markerBoxAt(toPlane(screenOf(it->position)), it->width, it->height, it->anchorX, it->anchorY);
    if (QRectF(box.left, box.top, box.width, box.height).contains(at)) {
      const auto onTap = it->onTap;  // the handler may replace the markers
      onTap();
      return true;
    }
  }
  return false;
}

QImage defaultMarkerPin(const MapMarker& marker, double devicePixelRatio) {
  // Ratios below 1 count as 1. With the ratio set on the image, the painter works in logical
  // units, so the pin is drawn at its plain size and still fills all the device pixels.
  const double ratio = std::max(1.0, devicePixelRatio);
  QImage image(QSize(int(std::ceil(kDefaultMarkerWidth * ratio)), int(std::ceil(kDefaultMarkerHeight * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The marker's hue, else the red of a plain pin.
  std::optional<double> hue;
  // A hue that is NaN or infinite counts as none given.
  if (marker.hue && std::isfinite(*marker.hue)) hue = *marker.hue;
  MapPinGlyphPainter(hue).paint(p, QSizeF(kDefaultMarkerWidth, kDefaultMarkerHeight));
  // Painting has to be finished before the image is handed out, since the painter would otherwise
  // still be active on it.
  p.end();
  return image;
}

}  // namespace orvane::map
