#include "map/surface/map_layer_snapshot.h"

#include <QWidget>
#include <utility>

#include "common/context/planning_context.h"
#include "map/overlays/controller/core/camera_projection.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_preferences.h"
#include "platform/ui/theme.h"

namespace orvane::map {

MapLayerContext takeMapLayerSnapshot(HomeMapController& controller, const QWidget* view) {
  HomeMapCamera& camera = controller.camera();
  const auto orientation = camera.cameraOrientation().value();
  MapLayerContext context{
      .camera = {.target = camera.currentCameraTarget(),
                 .zoom = camera.currentCameraZoom().value_or(0),
                 .bearing = orientation.bearing,
                 .tilt = orientation.tilt},
      .viewport = view ? view->size() : QSize(),
      .pixelRatio = view ? view->devicePixelRatioF() : 1.0,
      .planningTime = common::PlanningContext::instance().currentPlanningTime(),
      .cameraPin = map::homeMapCameraState().cameraPinPoint.value(),
      .scenePin = map::homeMapCameraState().scenePinPoint.value(),
      .theme = view ? platform::ui::Theme::of(view).colors() : platform::ui::Theme::application().colors(),
  };
  const double width = context.viewport.width();
  const double height = context.viewport.height();
  const MapEngineView* engine = camera.attachedMapView();
  if (engine && engine->convertsPointsItself()) {
    context.screenOf = [engine](const common::GeoPoint& point) -> std::optional<QPointF> {
      const auto offset = engine->viewOffsetOf(point);
      if (!offset) return std::nullopt;
      return QPointF(offset->x, offset->y);
    };
  } else if (context.camera.target && camera.currentCameraZoom()) {
    const CameraModel model{*context.camera.target, context.camera.zoom, context.camera.bearing, context.camera.tilt};
    context.screenOf = [model, width, height](const common::GeoPoint& point) -> std::optional<QPointF> {
      const auto offset = projectOnCamera(point, model, width, height);
      if (!offset) return std::nullopt;
      return QPointF(offset->x, offset->y);
    };
  } else {
    context.screenOf = [](const common::GeoPoint&) -> std::optional<QPointF> { return std::nullopt; };
  }
  return context;
}

MapLayerSnapshotFeed::MapLayerSnapshotFeed(HomeMapController& controller, const QWidget* view,
                                           std::function<void(const MapLayerContext&)> deliver,
                                           const MapLayerRegistry& registry)
    : controller_(controller), view_(view), deliver_(std::move(deliver)) {
  HomeMapCamera& camera = controller.camera();
  std::vector<platform::Listenable*> sources{&camera.cameraMoveRevisionChanges(), &camera.idleRevisionChanges(),
                                             &camera.viewRevisionChanges(),       &camera.cameraOrientationChanges(),
                                             &camera.viewSize(),
                                             &common::PlanningContext::instance().clock(),
                                             &map::homeMapCameraState().cameraPinPoint,
                                             &map::homeMapCameraState().scenePinPoint,
                                             &platform::ui::Theme::application()};
  for (const MapLayerRegistration& registration : registry.all()) {
    if (registration.toggle) sources.push_back(registration.toggle);
  }
  for (platform::Listenable* source : sources) listeners_.push_back(source->addListener([this] { deliverNow(); }));
}

void MapLayerSnapshotFeed::deliverNow() { deliver_(takeMapLayerSnapshot(controller_, view_)); }

}  // namespace orvane::map
