/*
 * Draws the sky and camera layers around the home map's pins and turns mouse events into drags of
 * the camera fan. Listeners on pins, sky data, flags and heights lead to three kinds of work:
 * rebuild refreshes the layers directly, reprojection_ asks the view for the pins' screen points,
 * and refreshSightLineColours computes the line's colours. The last two may answer later and then
 * bring the line up to date. All three meet in rebuildCameraSceneLine, which combines screen
 * points, drag state and colours_ into one painter.
 */
#include "map/overlays/home_map_sky_layers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "common/terrain/sight_line_colours.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/overlays/horizon_dome_grid_view.h"
#include "map/overlays/sight_line_reprojection.h"
#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/core/pin_sky_geometry.h"
#include "map/painters/core/sight_line_segments.h"
#include "map/pins/camera_height_state.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_drag_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

// Bottom to top on the overlay stack.
constexpr int kLineZ = 10;
constexpr int kGridZ = 20;

// Colours show only on a map tilted less than this, degrees.
constexpr double kFlatTilt = 1;

}  // namespace

// The grid, dome and fan are built from map_, not from the moved-from parameter, so map_ has to
// stay declared before them in the class.
HomeMapSkyLayers::HomeMapSkyLayers(MapOverlayStack& stack, SkyLayerMap map, QWidget* eventArea, const QWidget* owner)
    : stack_(stack),
      map_(std::move(map)),
      eventArea_(eventArea),
      owner_(owner),
      grid_(std::make_unique<HorizonDomeGridView>(stack, kGridZ, map_.view)),
      dome_(std::make_unique<EphemerisDomeOverlay>(&stack, map_)),
      fan_(std::make_unique<CameraFanOverlay>(stack, map_)) {
  reprojection_ = std::make_unique<SightLineReprojection>(SightLineReprojection::Hooks{
      .displayPoints =
          [] {
            const auto& state = map::homeMapCameraState();
            return std::pair{state.cameraPinPoint.value(), state.scenePinPoint.value()};
          },
      .project = [view = QPointer<const QWidget>(map_.view)](common::GeoPoint point)
          -> QCoro::Task<std::optional<QPointF>> {
        // The view may go while the engine answers.
        const auto global = co_await homeMapCamera().screenPointForLatLng(point);
        if (!global || !view) co_return std::nullopt;
        co_return QPointF(view->mapFromGlobal(QPointF(global->x, global->y)));
      },
      .shown = [this] { return map_.view && map_.view->isVisible(); },
      .projected = [this] { updateCameraSceneLine(); },
      .cleared = [this] { clearCameraSceneLine(); },
  });
  auto& context = common::PlanningContext::instance();
  auto& camera = map::homeMapCameraState();
  auto& flags = homeMapLayerFlags();
  // Rebuilds use whatever projection and colours are at hand; they do not wait for new ones.
  const auto onChange = [this] { rebuild(); };
  listeners_.push_back(context.skyBodyPositions().addListener(onChange));
  listeners_.push_back(context.sunEventTimeline().addListener(onChange));
  listeners_.push_back(camera.cameraPinPoint.addListener(onChange));
  listeners_.push_back(camera.scenePinPoint.addListener(onChange));
  listeners_.push_back(camera.selectedPinKind.addListener(onChange));
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay, &flags.sunMoonPaths}) {
    listeners_.push_back(flag->addListener(onChange));
  }
  listeners_.push_back(flags.homeSkyOverlaysSwitch.addListener(onChange));
  listeners_.push_back(flags.riseSetIndicator.addListener(onChange));
  // Several of these inputs can change together. Each change starts its own refresh, and the key
  // and generation checks in refreshSightLineColours sort out repeats and overtaken answers.
  const auto onHeights = [this] { platform::runDetached(refreshSightLineColours()); };
  listeners_.push_back(camera.cameraPinPoint.addListener(onHeights));
  listeners_.push_back(camera.scenePinPoint.addListener(onHeights));
  listeners_.push_back(camera.cameraHeightM.addListener(onHeights));
  listeners_.push_back(sceneHeight().addListener(onHeights));
  listeners_.push_back(sceneGroundElevation().addListener(onHeights));
  listeners_.push_back(cameraGroundElevationOverride().addListener(onHeights));
  // The active camera marker lifts the eye or fixes its ground.
  listeners_.push_back(cameraMarkerLink().addListener(onHeights));
  // The pin points thus carry three listeners: one redraws with the last projection, one refreshes
  // the colours and this one asks the view where the pins now show.
  const auto onPins = [this] { reprojection_->request(); };
  listeners_.push_back(camera.cameraPinPoint.addListener(onPins));
  listeners_.push_back(camera.scenePinPoint.addListener(onPins));
  // Another engine or base map answers the projection anew.
  listeners_.push_back(homeMapProviderChoice().addListener(onPins));
  listeners_.push_back(rasterStyleChoice().addListener(onPins));
  listeners_.push_back(googleEngineTileSource().addListener(onPins));
  // A dragged pin leads the line and hides its colours until the drop.
  listeners_.push_back(homeMapDrag().pinDrag().addListener(onChange));
  // The rebuild applies the switch with the colours already held; the refresh then fetches them if
  // there are none yet or the key has changed.
  listeners_.push_back(flags.sightLine.addListener([this] {
    rebuild();
    platform::runDetached(refreshSightLineColours());
  }));
  // A newly attached view asks again for colours that could not be made
  // before (the same key with colours is not computed twice).
  listeners_.push_back(homeMapCamera().viewRevisionChanges().addListener(
      [this] { platform::runDetached(refreshSightLineColours()); }));
  // Palette colours are read at paint time: a new palette only repaints.
  listeners_.push_back(common::paletteRevision().addListener([this] { stack_.update(); }));
  reprojection_->request();
}

// The listeners go first so that no change calls into a half-destroyed object. The reprojection
// goes before the line layer is removed, since its hooks could otherwise put that layer back.
HomeMapSkyLayers::~HomeMapSkyLayers() {
  *alive_ = false;
  for (auto& listener : listeners_) listener.remove();
  reprojection_.reset();
  stack_.removeLayer(kCameraSceneLineLayer);
}

// The rebuild draws the line from the last projection where the camera cannot place a pin; the
// requested projection corrects it when it arrives.
void HomeMapSkyLayers::update() {
  rebuild();
  reprojection_->request();
}

// Picks a screen point for each pin in rising order of precedence: the view's last projected
// answer, the camera's own projection, then the pointer position if that pin is being dragged.
void HomeMapSkyLayers::updateCameraSceneLine() {
  const auto& camera = map::homeMapCameraState();
  const auto cameraPoint = camera.cameraPinPoint.value();
  const auto scenePoint = camera.scenePinPoint.value();
  // The camera's own projection first, else the view's last answer.
  const auto screen = [&](const std::optional<common::GeoPoint>& point,
                          const std::optional<QPointF>& projected) -> std::optional<QPointF> {
    if (!point) return std::nullopt;
    if (map_.screenOf) {
      if (auto onCamera = map_.screenOf(*point)) return onCamera;
    }
    return projected;
  };
  const auto cameraPin = screen(cameraPoint, reprojection_->cameraPoint());
  const auto scenePin = screen(scenePoint, reprojection_->scenePoint());

  const auto& drag = homeMapDrag().pinDrag().value();
  // The drag records global coordinates, so they are rounded to whole pixels and mapped into the
  // view: 100.6, 50.4 becomes 101, 50 before the mapping. The pin that is not dragged keeps its
  // projected point.
  const auto dragged = [&](const char* pinId, std::optional<QPointF> point) -> std::optional<QPointF> {
    if (!drag || drag->pinId != pinId || !map_.view) return point;
    return QPointF(map_.view->mapFromGlobal(QPoint(qRound(drag->screenPoint.x), qRound(drag->screenPoint.y))));
  };
  rebuildCameraSceneLine(dragged("home_map_pin_camera", cameraPin), dragged("home_map_pin_scene", scenePin));
}

// The dome must be rebuilt before the grid is placed, because the grid takes its centre and radius
// from the dome. Without a centre the radius passed is 0, and a missing bearing or tilt function
// counts as 0.
void HomeMapSkyLayers::rebuild() {
  updateCameraSceneLine();
  dome_->rebuild();
  grid_->place(dome_->centre(), dome_->centre() ? dome_->radius() : 0, map_.bearing ? map_.bearing() : 0,
               map_.tilt ? map_.tilt() : 0);
  fan_->rebuild();
}

void HomeMapSkyLayers::cancelInteraction() { fan_->cancelDrag(); }

// Returns true when the event was used for the fan. A left press may start a drag; after that,
// moves, the release and Escape belong to the drag until it ends. Without an event area nothing is
// taken.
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
  // Mapped from global coordinates because the event may come from any watched widget, whose local
  // coordinates differ from the stack's.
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
  // A press counts only on the event area itself or a widget inside it, so presses elsewhere in
  // the window pass through.
  if (widget != eventArea_ && !eventArea_->isAncestorOf(widget)) return false;
  // The fan's answer decides whether the press is consumed; a refused press stays available to the
  // map.
  return fan_->beginDrag(local());
}

const PinSkyOverlayPainter* HomeMapSkyLayers::pinSkyPainter() const { return dome_->painter(); }
const CameraDirectionArrowPainter* HomeMapSkyLayers::arrowPainter() const { return fan_->arrowPainter(); }
const CameraFieldOfViewPainter* HomeMapSkyLayers::fanPainter() const { return fan_->fanPainter(); }

// Dropping line_ along with the layer keeps the next rebuild from comparing against a painter that
// is no longer shown.
void HomeMapSkyLayers::clearCameraSceneLine() {
  line_.reset();
  stack_.removeLayer(kCameraSceneLineLayer);
}

// Replaces the line's painter, or removes the line when a pin has no screen point, the view is
// gone or no segment comes out for the view's size.
void HomeMapSkyLayers::rebuildCameraSceneLine(std::optional<QPointF> cameraPin, std::optional<QPointF> scenePin) {
  if (!cameraPin || !scenePin || !map_.view) {
    clearCameraSceneLine();
    return;
  }
  const QSizeF size(map_.view->size());
  CameraSceneLinePainter::Fields fields;
  fields.segments =
      sightLineSegments({cameraPin->x(), cameraPin->y()}, {scenePin->x(), scenePin->y()}, size.width(), size.height());
  if (fields.segments.empty()) {
    clearCameraSceneLine();
    return;
  }
  // A tilt of 0.5 is flat and a tilt of 1 is not; without a tilt function the map counts as flat.
  const bool flat = !map_.tilt || map_.tilt() < kFlatTilt;
  const bool dragging = homeMapDrag().pinDrag().value().has_value();
  // If any of these conditions fails, the line is still drawn from its segments, but without
  // gradient colours.
  if (homeMapLayerFlags().sightLine.value() && flat && !dragging && colours_) {
    fields.gradientColours = colours_;
    fields.gradientStart = *cameraPin;
    fields.gradientEnd = *scenePin;
  }
  auto next = std::make_shared<const CameraSceneLinePainter>(std::move(fields));
  // An unchanged painter is kept to avoid a repaint. The layer check matters because the stack may
  // no longer hold the line even though line_ does.
  if (line_ && stack_.hasLayer(kCameraSceneLineLayer) && !next->shouldRepaint(*line_)) return;
  line_ = next;
  // The lambda shares ownership of the painter, so it stays valid for the stack even after line_
  // is replaced.
  stack_.setLayer(kCameraSceneLineLayer, kLineZ,
                  [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
}

// Runs detached and may outlive the layer, so what it needs after the wait is either a local or
// read only once the checks below have passed.
QCoro::Task<> HomeMapSkyLayers::refreshSightLineColours() {
  const auto& state = map::homeMapCameraState();
  const auto camera = state.cameraPinPoint.value();
  const auto scene = state.scenePinPoint.value();
  if (!camera || !scene) {
    colourKey_.reset();
    colours_.reset();
    co_return;
  }
  common::PinReadings readings;
  readings.cameraEyeElevation = cameraEyeElevation();
  readings.cameraGroundElevation = cameraGroundElevation();
  readings.sceneGroundElevation = sceneGroundElevation().value();
  readings.sceneHeight = sceneHeight().value();
  const std::string key = common::sightLineKey(*camera, *scene, readings);
  // A repeated key is skipped only while colours are held; with none, the same key is tried again.
  if (colourKey_ == key && colours_) co_return;
  colourKey_ = key;
  const std::uint64_t generation = ++colourGeneration_;
  // Held weakly so that a waiting refresh does not prolong the flag's life. After the wait, an
  // expired or false flag means the layer has ended, and it is tested before colourGeneration_,
  // which is a member of that layer.
  const std::weak_ptr<bool> alive = alive_;
  auto colours = co_await common::sightLineColours(*camera, *scene, readings);
  const auto still = alive.lock();
  if (!still || !*still || generation != colourGeneration_) co_return;
  colours_ = std::move(colours);
  rebuild();
}

namespace {

// The factory dereferences the setup's stack, so a stack must be given; the event area and owner
// may be null, as takeMapEvent checks both.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "sky_layers",
    .place = MapLayerPlace::overlayStack,
    .order = 10,
    .create = [](const MapLayerSetup& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<HomeMapSkyLayers>(*context.stack, context.map, context.eventArea, context.owner);
    },
});

}  // namespace

}  // namespace orvane::map
