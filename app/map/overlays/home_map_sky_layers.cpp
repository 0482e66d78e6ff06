#include "map/overlays/home_map_sky_layers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/overlays/horizon_dome_grid_view.h"
#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/core/pin_sky_geometry.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/map_overlay_stack.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {
namespace {

// Bottom to top on the overlay stack.
constexpr int kLineZ = 10;
constexpr int kGridZ = 20;

constexpr double kLineMargin = 24;

PlanePoint plane(QPointF p) { return {p.x(), p.y()}; }

// The line from `from` through `to` clipped to the rectangle, or none.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF from, QPointF to, const QRectF& rect) {
  const auto piece = clipRayToRect(plane(from), plane(to), {rect.left(), rect.top(), rect.right(), rect.bottom()});
  if (!piece) return std::nullopt;
  return std::pair{QPointF(piece->from.x, piece->from.y), QPointF(piece->to.x, piece->to.y)};
}

}  // namespace

HomeMapSkyLayers::HomeMapSkyLayers(MapOverlayStack& stack, SkyLayerMap map, QWidget* eventArea, const QWidget* owner)
    : stack_(stack),
      map_(std::move(map)),
      eventArea_(eventArea),
      owner_(owner),
      grid_(std::make_unique<HorizonDomeGridView>(stack, kGridZ, map_.view)),
      dome_(std::make_unique<EphemerisDomeOverlay>(&stack, map_)),
      fan_(std::make_unique<CameraFanOverlay>(stack, map_)) {
  auto& context = common::PlanningContext::instance();
  auto& camera = user_data::homeMapCameraState();
  auto& flags = homeMapLayerFlags();
  const auto onChange = [this] { rebuild(); };
  listeners_.push_back(context.skyBodyPositions().addListener(onChange));
  listeners_.push_back(context.sunEventTimeline().addListener(onChange));
  listeners_.push_back(camera.cameraPinPoint.addListener(onChange));
  listeners_.push_back(camera.scenePinPoint.addListener(onChange));
  listeners_.push_back(camera.selectedPinKind.addListener(onChange));
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay, &flags.sunMoonPaths}) {
    listeners_.push_back(flag->addListener(onChange));
  }
  listeners_.push_back(flags.sunMoonDirectionsDurade.addListener(onChange));
  listeners_.push_back(flags.riseSetIndicator.addListener(onChange));
  // Palette colours are read at paint time: a new palette only repaints.
  listeners_.push_back(common::paletteRevision().addListener([this] { stack_.update(); }));
}

HomeMapSkyLayers::~HomeMapSkyLayers() {
  for (auto& listener : listeners_) listener.remove();
  stack_.removeLayer(kCameraSceneLineLayer);
}

void HomeMapSkyLayers::rebuild() {
  const auto& camera = user_data::homeMapCameraState();
  const auto cameraPoint = camera.cameraPinPoint.value();
  const auto scenePoint = camera.scenePinPoint.value();
  const auto screen = [&](const std::optional<common::GeoPoint>& point) -> std::optional<QPointF> {
    if (!point || !map_.screenOf) return std::nullopt;
    return map_.screenOf(*point);
  };
  const auto cameraPin = screen(cameraPoint);
  const auto scenePin = screen(scenePoint);

  rebuildCameraSceneLine(cameraPin, scenePin);
  dome_->rebuild();
  grid_->place(dome_->centre(), dome_->centre() ? dome_->radius() : 0, map_.bearing ? map_.bearing() : 0,
               map_.tilt ? map_.tilt() : 0);
  fan_->rebuild();
}

void HomeMapSkyLayers::cancelInteraction() { fan_->cancelDrag(); }

bool HomeMapSkyLayers::takeMapEvent(QObject* watched, QEvent* event) {
  if (!eventArea_) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::KeyPress) {
    return false;
  }
  const bool dragging = fan_->drag().active();
  if (type == QEvent::KeyPress) {
    if (!dragging || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    fan_->cancelDrag();
    return true;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  const auto local = [&] { return QPointF(stack_.mapFromGlobal(mouse->globalPosition())); };
  if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
    // Only a running drag takes moves and releases, wherever the pointer is.
    if (!dragging) return false;
    if (type == QEvent::MouseMove) {
      fan_->moveDrag(local());
    } else {
      fan_->endDrag();
    }
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (owner_ && !owner_->isVisible()) || mouse->button() != Qt::LeftButton) return false;
  if (widget != eventArea_ && !eventArea_->isAncestorOf(widget)) return false;
  return fan_->beginDrag(local());
}

const PinSkyOverlayPainter* HomeMapSkyLayers::pinSkyPainter() const { return dome_->painter(); }
const CameraDirectionArrowPainter* HomeMapSkyLayers::arrowPainter() const { return fan_->arrowPainter(); }
const CameraFieldOfViewPainter* HomeMapSkyLayers::fanPainter() const { return fan_->fanPainter(); }

void HomeMapSkyLayers::rebuildCameraSceneLine(std::optional<QPointF> cameraPin, std::optional<QPointF> scenePin) {
  if (!cameraPin || !scenePin || *cameraPin == *scenePin || !map_.view) {
    line_.reset();
    stack_.removeLayer(kCameraSceneLineLayer);
    return;
  }
  const QRectF grown = QRectF(QPointF(0, 0), QSizeF(map_.view->size()))
                           .adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
  CameraSceneLinePainter::Fields fields;
  if (const auto solid = clipped(*cameraPin, *scenePin, grown)) {
    fields.segments.push_back({solid->first, solid->second, true});
  }
  // Beyond the scene pin, and back behind the camera pin, to the view's edge.
  const QPointF along = *scenePin - *cameraPin;
  const double far = 4 * (grown.width() + grown.height()) / std::max(1.0, std::hypot(along.x(), along.y()));
  if (const auto ahead = clipped(*scenePin, *scenePin + along * far, grown)) {
    fields.segments.push_back({ahead->first, ahead->second, false});
  }
  if (const auto behind = clipped(*cameraPin, *cameraPin - along * far, grown)) {
    fields.segments.push_back({behind->first, behind->second, false});
  }
  auto next = std::make_shared<const CameraSceneLinePainter>(std::move(fields));
  if (line_ && stack_.hasLayer(kCameraSceneLineLayer) && !next->shouldRepaint(*line_)) return;
  line_ = next;
  stack_.setLayer(kCameraSceneLineLayer, kLineZ,
                  [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
}

namespace {

[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "sky_layers",
    .place = MapLayerPlace::overlayStack,
    .order = 10,
    .create = [](const MapLayerContext& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<HomeMapSkyLayers>(*context.stack, context.map, context.eventArea, context.owner);
    },
});

}  // namespace

}  // namespace orvane::map
