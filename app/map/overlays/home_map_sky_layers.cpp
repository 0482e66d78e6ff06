#include "map/overlays/home_map_sky_layers.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/widgets/controls/view_texts.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/text_scale.h"
#include "map/painters/camera_direction_arrow_painter.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/painters/camera_scene_line_painter.h"
#include "map/painters/core/milky_way_band_rules.h"
#include "map/painters/core/pin_sky_geometry.h"
#include "map/painters/core/sky_direction.h"
#include "map/painters/horizon_dome_grid_view.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/painters/sky_markers.h"
#include "map/surface/home_map_layer_flags.h"
#include "map/surface/map_overlay_stack.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {
namespace {

// Bottom to top on the overlay stack.
constexpr int kLineZ = 10;
constexpr int kGridZ = 20;
constexpr int kPinSkyZ = 30;
constexpr int kDirectionZ = 40;

constexpr double kMaxDomeRadius = 180;
constexpr double kAnchorDistanceM = 400'000;
constexpr double kOffscreenInset = 8;
constexpr double kLineMargin = 24;
constexpr double kRad = std::numbers::pi / 180;

PlanePoint plane(QPointF p) { return {p.x(), p.y()}; }

// The line from `from` through `to` clipped to the rectangle, or none.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF from, QPointF to, const QRectF& rect) {
  const auto piece = clipRayToRect(plane(from), plane(to), {rect.left(), rect.top(), rect.right(), rect.bottom()});
  if (!piece) return std::nullopt;
  return std::pair{QPointF(piece->from.x, piece->from.y), QPointF(piece->to.x, piece->to.y)};
}

}  // namespace

HomeMapSkyLayers::HomeMapSkyLayers(MapOverlayStack& stack, SkyLayerMap map)
    : stack_(stack), map_(std::move(map)), grid_(std::make_unique<HorizonDomeGridView>(stack, kGridZ, map_.view)) {
  auto& context = common::PlanningContext::instance();
  auto& camera = user_data::homeMapCameraState();
  auto& flags = homeMapLayerFlags();
  const auto onChange = [this] { rebuild(); };
  listeners_.push_back(context.skyBodyPositions().addListener(onChange));
  listeners_.push_back(context.sunEventTimeline().addListener(onChange));
  listeners_.push_back(camera.cameraPinPoint.addListener(onChange));
  listeners_.push_back(camera.scenePinPoint.addListener(onChange));
  listeners_.push_back(camera.selectedPinKind.addListener(onChange));
  listeners_.push_back(camera.cameraDirectionDeg.addListener(onChange));
  listeners_.push_back(camera.cameraFocalMm.addListener(onChange));
  listeners_.push_back(camera.cameraPortrait.addListener(onChange));
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay, &flags.sunMoonPaths, &flags.cameraFan}) {
    listeners_.push_back(flag->addListener(onChange));
  }
  listeners_.push_back(flags.sunMoonDirectionsDurade.addListener(onChange));
  listeners_.push_back(flags.riseSetIndicator.addListener(onChange));
  // Palette colours are read at paint time: a new palette only repaints.
  listeners_.push_back(common::paletteRevision().addListener([this] { stack_.update(); }));
}

HomeMapSkyLayers::~HomeMapSkyLayers() {
  for (auto& listener : listeners_) listener.remove();
  stack_.removeLayer(kPinSkyLayer);
  stack_.removeLayer(kCameraDirectionLayer);
  stack_.removeLayer(kCameraSceneLineLayer);
}

void HomeMapSkyLayers::rebuild() {
  const QSizeF size = map_.view ? QSizeF(map_.view->size()) : QSizeF();
  const auto& camera = user_data::homeMapCameraState();
  const auto cameraPoint = camera.cameraPinPoint.value();
  const auto scenePoint = camera.scenePinPoint.value();
  const auto screen = [&](const std::optional<common::GeoPoint>& point) -> std::optional<QPointF> {
    if (!point || !map_.screenOf) return std::nullopt;
    return map_.screenOf(*point);
  };
  const auto cameraPin = screen(cameraPoint);
  const auto scenePin = screen(scenePoint);
  // The active pin: the scene pin while it is the selected one, else the camera pin.
  const bool sceneActive = camera.selectedPinKind.value() == common::HomeMapPinKind::scene && scenePin;
  const auto pin = sceneActive ? scenePin : (cameraPin ? cameraPin : scenePin);
  const auto pinPoint = sceneActive ? scenePoint : (cameraPin ? cameraPoint : scenePoint);
  const double radius = std::min(0.3 * std::min(size.width(), size.height()), kMaxDomeRadius);

  rebuildCameraSceneLine(cameraPin, scenePin);
  grid_->place(pin, radius, map_.bearing ? map_.bearing() : 0, map_.tilt ? map_.tilt() : 0);
  rebuildPinSky(pin, pinPoint, radius);
  rebuildCameraDirection(cameraPin);
}

std::shared_ptr<const SunMoonPaths> HomeMapSkyLayers::sunMoonPaths() {
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  if (!homeMapLayerFlags().sunMoonPaths.value() || timeline.daySamples().empty()) {
    paths_.reset();
    pathsGeneration_.reset();
    return nullptr;
  }
  // One record per computed day, so that the repaint rule sees the same object.
  if (paths_ && pathsGeneration_ == timeline.generation()) return paths_;
  auto paths = std::make_shared<SunMoonPaths>();
  for (int hour = 0; hour < 24; ++hour) paths->hourLabels.push_back(std::to_string(hour));
  const auto& samples = timeline.daySamples();
  const std::size_t count = samples.size() / 4;
  const auto segmentsOf = [&](std::size_t altitudeAt, std::vector<std::vector<SkyPathSample>>& segments) {
    bool open = false;
    for (std::size_t i = 0; i < count; ++i) {
      const double altitude = samples[4 * i + altitudeAt];
      const double azimuth = samples[4 * i + altitudeAt + 1];
      if (!(altitude >= 0)) {
        open = false;
        continue;
      }
      if (!open) segments.emplace_back();
      open = true;
      // Samples every 10 minutes: every sixth falls on a full hour.
      std::optional<int> hour;
      if (i % 6 == 0) hour = int(i / 6);
      segments.back().push_back({azimuth, altitude, hour});
    }
  };
  segmentsOf(0, paths->sunSegments);
  segmentsOf(2, paths->moonSegments);
  paths_ = std::move(paths);
  pathsGeneration_ = timeline.generation();
  return paths_;
}

void HomeMapSkyLayers::rebuildPinSky(std::optional<QPointF> pin, std::optional<common::GeoPoint> pinPoint,
                                     double radius) {
  if (!pin || !(radius > 0)) {
    pinSky_.reset();
    stack_.removeLayer(kPinSkyLayer);
    return;
  }
  auto& context = common::PlanningContext::instance();
  const auto& positions = context.skyBodyPositions();
  const auto& timeline = context.sunEventTimeline();
  const auto& flags = homeMapLayerFlags();
  const QWidget* view = map_.view;
  const auto observer = currentSkyObserver();

  PinSkyScene scene;
  scene.linesOnly = flags.riseSetIndicator.value() == HomeMapRiseSetIndicator::linesOnly;
  scene.hairline = 1 / std::max(1.0, view ? view->devicePixelRatioF() : 1.0);
  scene.centre = plane(*pin);
  scene.mapBearing = map_.bearing ? map_.bearing() : 0;
  scene.mapTilt = map_.tilt ? map_.tilt() : 0;
  scene.radius = radius;
  const planning::MessageReader message = [view](std::string_view key) {
    return common::cardsText(view, key, QString::fromUtf8(key.data(), qsizetype(key.size()))).toStdString();
  };
  std::vector<common::DayEvent> moonEvents;
  for (const auto* event : {&timeline.moonrise(), &timeline.moonset()}) {
    if (!event->isEmpty()) moonEvents.push_back(*event);
  }
  scene.directionRays = buildEventRays(message, timeline, moonEvents);
  scene.bandAlpha = milkyWayBandAlpha(flags.milkyWay.value(), positions.numbers().sunAltitude);
  scene.bandSamples = positions.bandCoarse();
  scene.bandAnchors = milkyWayBandAnchors(scene.bandAlpha, scene.bandSamples);
  scene.paths = sunMoonPaths();
  scene.bodyMarkers = buildBodyMarkers(positions);
  scene.radiantMarkers = buildRadiantMarkers(observer);
  scene.cometMarkers = buildCometMarkers(observer);
  scene.planetMarkers = buildPlanetMarkers(observer);
  const auto& selection = homeMapSkySelectionPort.get();
  if (selection.deepSkyMarkers) scene.deepSkyMarkers = selection.deepSkyMarkers();
  if (selection.starMarkers) scene.starMarkers = selection.starMarkers();
  scene.textScaler = view ? common::textScaleOf(view) : 1.0;

  // Toward a camera pin off the view (flat map only), rays enter from where
  // the items lie 400 km away.
  const QSizeF size = view ? QSizeF(view->size()) : QSizeF();
  const QRectF inset(kOffscreenInset, kOffscreenInset, size.width() - 2 * kOffscreenInset,
                     size.height() - 2 * kOffscreenInset);
  if (pinPoint && !inset.contains(*pin) && std::abs(scene.mapTilt) < 1 && map_.screenOf) {
    const auto anchorAt = [&](double azimuth) -> std::optional<PlanePoint> {
      const auto far = map_.screenOf(common::destinationPoint(*pinPoint, kAnchorDistanceM, azimuth));
      if (!far) return std::nullopt;
      const double distance = lengthOf(plane(*far) - scene.centre);
      const PlanePoint direction = skyDirectionOffset(azimuth, 0, scene.mapBearing, 0);
      return scene.centre + direction * distance;
    };
    for (const auto& ray : scene.directionRays) {
      if (const auto forward = anchorAt(ray.azimuth)) scene.offscreenAnchors[ray.id] = {*forward, std::nullopt};
    }
    for (const auto* list : {&scene.bodyMarkers, &scene.radiantMarkers, &scene.cometMarkers, &scene.planetMarkers,
                             &scene.deepSkyMarkers, &scene.starMarkers}) {
      for (const auto& marker : *list) {
        const auto forward = anchorAt(marker.azimuth);
        if (forward) scene.offscreenAnchors[marker.id] = {*forward, anchorAt(std::fmod(marker.azimuth + 180, 360))};
      }
    }
  }

  auto next = std::make_shared<const PinSkyOverlayPainter>(std::move(scene));
  if (pinSky_ && stack_.hasLayer(kPinSkyLayer) && !next->shouldRepaint(*pinSky_)) return;
  pinSky_ = next;
  stack_.setLayer(kPinSkyLayer, kPinSkyZ, [painter = next](QPainter& canvas, QSizeF size) {
    painter->paint(canvas, size);
  });
}

void HomeMapSkyLayers::rebuildCameraDirection(std::optional<QPointF> cameraPin) {
  const auto& camera = user_data::homeMapCameraState();
  const double bearing = map_.bearing ? map_.bearing() : 0;
  const double tilt = map_.tilt ? map_.tilt() : 0;
  const auto clear = [this] {
    arrow_.reset();
    fan_.reset();
    stack_.removeLayer(kCameraDirectionLayer);
  };
  if (!cameraPin) return clear();
  const double heading = (camera.cameraDirectionDeg.value() - bearing) * kRad;
  if (!homeMapLayerFlags().cameraFan.value()) {
    // On a tilted map the direction is foreshortened like the horizon ellipse.
    PlanePoint direction = skyDirectionOffset(camera.cameraDirectionDeg.value(), 0, bearing, tilt);
    if (!(lengthOf(direction) > 1e-9)) direction = headingVector(heading);
    direction = direction * (1 / lengthOf(direction));
    auto next = std::make_shared<const CameraDirectionArrowPainter>(*cameraPin, QPointF(direction.x, direction.y));
    fan_.reset();
    if (arrow_ && stack_.hasLayer(kCameraDirectionLayer) && !next->shouldRepaint(*arrow_)) return;
    arrow_ = next;
    stack_.setLayer(kCameraDirectionLayer, kDirectionZ,
                    [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
    return;
  }
  if (std::abs(tilt) >= 1) return clear();
  const double focal = std::clamp(camera.cameraFocalMm.value(), 10.0, 3000.0);
  const double angle = common::angleOfViewForBody(camera.cameraPortrait.value(), common::fallbackCameraBody(),
                                          camera.cameraFocalMm.value())
                           .first;
  const double half = std::clamp(angle, 0.3, 170.0) / 2 * kRad;
  const double length = 74 + 176 * (std::log(focal) - std::log(10.0)) / (std::log(3000.0) - std::log(10.0));
  auto next = std::make_shared<const CameraFieldOfViewPainter>(CameraFieldOfViewPainter::Fields{
      *cameraPin, heading, half, length, std::nullopt, common::toQColor(common::currentPalette().accent)});
  arrow_.reset();
  if (fan_ && stack_.hasLayer(kCameraDirectionLayer) && !next->shouldRepaint(*fan_)) return;
  fan_ = next;
  stack_.setLayer(kCameraDirectionLayer, kDirectionZ,
                  [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
}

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

}  // namespace orvane::map
