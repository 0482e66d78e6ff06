#include "map/surface/home_map_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "map/engines/china_map_first_run.h"
#include "map/engines/kakao_map_view.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/day_night/day_night_host.h"
#include "map/overlays/heatmap/popularity_heatmap_layers.h"
#include "map/overlays/heatmap/popularity_heatmap_overlay.h"
#include "map/overlays/heatmap/spot_heatmap_overlay.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "map/surface/map_source_notice_scope.h"
#include "map/surface/weather_map_surface.h"
#include "platform/core/async.h"

namespace orvane::map {

HomeMapHost::HomeMapHost(HomeMapHostConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), container_(new QWidget) {
  setObjectName("home_map_host");
  dofCircles_ = std::make_unique<DepthOfFieldCirclesHost>();
  // The engine view fills the container.
  auto* engineColumn = new QVBoxLayout(container_);
  engineColumn->setContentsMargins(0, 0, 0, 0);
  scope_ = new MapSourceNoticeScope(container_, config_.bannerMode, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope_);
  if (!config_.buildEngine) {
    config_.buildEngine = [this](HomeMapProvider engine, QWidget* owner) { return buildDefaultEngine(engine, owner); };
  }
  engine_ = effectiveMapEngine(homeMapProviderChoice().value(), currentMapSourceAvailability());
  if (config_.overlayLayers) buildOverlayLayers();
  build();
  // After the other layer hosts.
  if (config_.layerHosts) dayNightHost_ = new DayNightHost(this);
  providerListener_ = homeMapProviderChoice().addListener([this] { follow(); });
  // The first home map installs the rule that keeps the planning place on the pins.
  followPinsWithPlanningPlace();
  if (config_.chinaMapFirstRunCheck) platform::runDetached(runChinaMapFirstRunCheck(this, applicationChinaMapFirstRunHooks()));
}

HomeMapHost::~HomeMapHost() {
  providerListener_.remove();
  for (auto& listener : cameraListeners_) listener.remove();
  if (overlayStack_) qApp->removeEventFilter(this);
  // The layers leave the stack before the stack and the engine go.
  spotHeatmap_.reset();
  popularityHeatmap_.reset();
  skyLayers_.reset();
}

void HomeMapHost::buildOverlayLayers() {
  auto& controller = HomeMapController::instance();
  overlayStack_ = new MapOverlayStack(container_);
  overlayStack_->setObjectName("home_map_overlay_stack");
  container_->installEventFilter(this);
  // Every engine answers through the controller: the raster map converts its
  // own points, the web maps are projected from their camera (none for Kakao,
  // whose layers then wait for the engine's own answer).
  SkyLayerMap map{
      .screenOf = [this, &controller](const common::GeoPoint& point) -> std::optional<QPointF> {
        const auto offset = controller.projectLatLngOnCamera(point, overlayStack_->width(), overlayStack_->height());
        if (!offset) return std::nullopt;
        return QPointF(offset->x, offset->y);
      },
      .bearing = [&controller] { return controller.cameraOrientation().value().bearing; },
      .tilt = [&controller] { return controller.cameraOrientation().value().tilt; },
      .view = overlayStack_,
      // The fan's presses come from any widget of the engine (eventFilter).
      .pointerSource = nullptr,
  };
  skyLayers_ = std::make_unique<HomeMapSkyLayers>(*overlayStack_, std::move(map));
  popularityHeatmap_ =
      std::make_unique<PopularityHeatmapOverlay>(*overlayStack_, controller, PopularityHeatmapLayers::instance());
  spotHeatmap_ = std::make_unique<SpotHeatmapOverlay>(*overlayStack_, controller, SpotHeatmapSource::instance());
  const auto rebuild = [this] { skyLayers_->rebuild(); };
  for (platform::Listenable* source :
       {&controller.cameraMoveRevisionChanges(), &controller.idleRevisionChanges(),
        &controller.viewRevisionChanges(), &controller.cameraOrientationChanges()}) {
    cameraListeners_.push_back(source->addListener(rebuild));
  }
  qApp->installEventFilter(this);
}

void HomeMapHost::placeOverlayLayers() {
  if (!overlayStack_) return;
  overlayStack_->setGeometry(container_->rect());
  overlayStack_->raise();
  overlayStack_->show();
  skyLayers_->rebuild();
}

bool HomeMapHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == container_ && event->type() == QEvent::Resize) placeOverlayLayers();
  // A map that goes away mid-drag ends the drag where it began.
  if (watched == container_ && event->type() == QEvent::Hide && skyLayers_) skyLayers_->cameraFan().cancelDrag();
  if (skyLayers_ && routeFanPointer(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool HomeMapHost::routeFanPointer(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::KeyPress) {
    return false;
  }
  CameraFanOverlay& fan = skyLayers_->cameraFan();
  const bool dragging = fan.drag().active();
  if (type == QEvent::KeyPress) {
    if (!dragging || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    fan.cancelDrag();
    return true;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  const auto local = [&] { return QPointF(overlayStack_->mapFromGlobal(mouse->globalPosition())); };
  if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
    // Only a running drag takes moves and releases, wherever the pointer is.
    if (!dragging) return false;
    if (type == QEvent::MouseMove) {
      fan.moveDrag(local());
    } else {
      fan.endDrag();
    }
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !isVisible() || mouse->button() != Qt::LeftButton) return false;
  if (widget != container_ && !container_->isAncestorOf(widget)) return false;
  return fan.beginDrag(local());
}

void HomeMapHost::follow() {
  const HomeMapProvider next = effectiveMapEngine(homeMapProviderChoice().value(), currentMapSourceAvailability());
  if (next == engine_ && engineView_) return;
  engine_ = next;
  HomeMapController::instance().rememberCamera(std::nullopt, std::nullopt);
  build();
}

void HomeMapHost::build() {
  if (engineView_) {
    engineView_->hide();
    delete engineView_;
  }
  engineView_ = config_.buildEngine(engine_, container_);
  if (engineView_) {
    container_->layout()->addWidget(engineView_);
    engineView_->show();
  }
  placeOverlayLayers();
}

QWidget* HomeMapHost::buildDefaultEngine(HomeMapProvider engine, QWidget* parent) const {
  if (engine == HomeMapProvider::windy) return new WindyMapSurfaceState({.onTap = config_.onTap}, parent);
  if (engine == HomeMapProvider::kakao) {
    auto* kakao = new KakaoMapView({.onMapTapEmpty = config_.onTap}, parent);
    kakao->setObjectName("kakao_map_view_kakao");
    return kakao;
  }
  const HomeMapProvider shown = engine == HomeMapProvider::raster ? engine : HomeMapProvider::google;
  return new GoogleMapsWebSurface(
      {
          .provider = shown,
          .onTap = config_.onTap,
          .readyTimeout = config_.readyTimeout,
          .showAttribution = !config_.hideAttribution,
          .onRasterStyleShown = config_.onRasterStyleShown,
          // This host stacks the overlay layers above the surface.
          .rasterOverlayLayers = !config_.overlayLayers,
      },
      parent);
}

}  // namespace orvane::map
