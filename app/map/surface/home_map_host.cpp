/*
 * Keeps one replaceable engine widget and a longer-lived stack of overlay layers in the same
 * container, inside the notice scope. The constructor settles the engine from the provider choice,
 * builds the stack, then the engine, and only then starts the snapshot feed and listens for
 * provider changes. Such a change runs follow(), which swaps the engine through build() and lifts
 * the surviving stack over the new view. Camera notifications update the layers, and an
 * application-wide event filter offers them events before the target widget gets them.
 */
#include "map/surface/home_map_host.h"

#include <QApplication>
#include <QVBoxLayout>

#include "map/engines/kakao_map_view.h"
#include "map/state/home_map_controller.h"
#include "map/surface/china_map_first_run.h"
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
  // overlayStack_ is still null here, so these layers get a context with just the controller and
  // the owner.
  layers_.build(MapLayerPlace::mapHost, layerContext());
  // The engine view fills the container.
  auto* engineColumn = new QVBoxLayout(container_);
  engineColumn->setContentsMargins(0, 0, 0, 0);
  scope_ = new MapSourceNoticeScope(container_, config_.bannerMode, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope_);
  // Filling in the default here lets build() call buildEngine without a check.
  if (!config_.buildEngine) {
    config_.buildEngine = [this](HomeMapProvider engine, QWidget* owner) { return buildDefaultEngine(engine, owner); };
  }
  engine_ = effectiveMapEngine(homeMapProviderChoice().value(), currentMapSourceAvailability());
  // The stack has to exist before build(), whose last step places it over the new engine view.
  if (config_.overlayLayers) buildOverlayLayers();
  build();
  // After the other layer hosts.
  if (config_.layerHosts) layers_.build(MapLayerPlace::layerHost, layerContext());
  snapshots_ = std::make_unique<MapLayerSnapshotFeed>(
      HomeMapController::instance(), overlayStack_ ? static_cast<QWidget*>(overlayStack_) : container_,
      [this](const MapLayerContext& context) { layers_.follow(context); }, MapLayerRegistry::instance());
  // The layer set is complete by now, so the first snapshot can reach every layer built above.
  snapshots_->deliverNow();
  providerListener_ = homeMapProviderChoice().addListener([this] { follow(); });
  if (config_.chinaMapFirstRunCheck) platform::runDetached(runChinaMapFirstRunCheck(this, applicationChinaMapFirstRunHooks()));
}

// Listeners go first, so no provider or camera change can call into a half-dismantled host. The
// feed goes before layers_.clear() because its callback uses layers_.
HomeMapHost::~HomeMapHost() {
  providerListener_.remove();
  for (auto& listener : cameraListeners_) listener.remove();
  if (overlayStack_) qApp->removeEventFilter(this);
  snapshots_.reset();
  // The layers leave the stack before the stack and the engine go.
  layers_.clear();
}

MapLayerSetup HomeMapHost::layerContext() {
  auto& controller = HomeMapController::instance();
  if (!overlayStack_) return {.controller = controller, .owner = this};
  // Every engine answers through the controller: the raster map converts its
  // own points, the web maps are projected from their camera (none for Kakao,
  // whose layers then wait for the engine's own answer).
  SkyLayerMap map{
      .screenOf = [this, &controller](const common::GeoPoint& point) -> std::optional<QPointF> {
        // The stack's size is read on each call, so a resize needs no new context.
        const auto offset = controller.camera().projectLatLngOnCamera(point, overlayStack_->width(), overlayStack_->height());
        if (!offset) return std::nullopt;
        return QPointF(offset->x, offset->y);
      },
      .bearing = [&controller] { return controller.camera().cameraOrientation().value().bearing; },
      .tilt = [&controller] { return controller.camera().cameraOrientation().value().tilt; },
      .view = overlayStack_,
      // The fan's presses come from any widget of the engine (eventFilter).
      .pointerSource = nullptr,
  };
  return {.stack = overlayStack_, .map = std::move(map), .controller = controller, .eventArea = container_, .owner = this};
}

void HomeMapHost::buildOverlayLayers() {
  auto& controller = HomeMapController::instance();
  overlayStack_ = new MapOverlayStack(container_);
  overlayStack_->setObjectName("home_map_overlay_stack");
  container_->installEventFilter(this);
  layers_.build(MapLayerPlace::overlayStack, layerContext());
  const auto rebuild = [this] { layers_.update(); };
  for (platform::Listenable* source :
       {&controller.camera().cameraMoveRevisionChanges(), &controller.camera().idleRevisionChanges(),
        &controller.camera().viewRevisionChanges(), &controller.camera().cameraOrientationChanges()}) {
    cameraListeners_.push_back(source->addListener(rebuild));
  }
  // A filter on container_ alone would miss events sent to the engine's child widgets; the
  // application filter also covers those of engines built later.
  qApp->installEventFilter(this);
}

// The stack is not in the container's layout, so its geometry is set by hand on each container
// resize and after each engine build. A newly added engine view would otherwise lie above it,
// hence raise().
void HomeMapHost::placeOverlayLayers() {
  if (!overlayStack_) return;
  overlayStack_->setGeometry(container_->rect());
  overlayStack_->raise();
  overlayStack_->show();
  layers_.update();
}

bool HomeMapHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == container_ && event->type() == QEvent::Resize) placeOverlayLayers();
  // A map that goes away mid-drag ends the drag where it began.
  if (watched == container_ && event->type() == QEvent::Hide) layers_.cancelInteraction();
  // Returning true ends delivery, so the engine widget does not get an event that a layer took.
  if (layers_.takeMapEvent(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

void HomeMapHost::follow() {
  const HomeMapProvider next = effectiveMapEngine(homeMapProviderChoice().value(), currentMapSourceAvailability());
  // engineView_ is a QPointer and turns null if the view is deleted elsewhere; the same provider
  // is then built again. With a live view, a new choice that resolves to the same effective engine
  // changes nothing.
  if (next == engine_ && engineView_) return;
  engine_ = next;
  homeMapCamera().rememberCamera(std::nullopt, std::nullopt);
  build();
}

void HomeMapHost::build() {
  if (engineView_) {
    engineView_->hide();
    // Deleted at once, not later, so the old view has left the container and engineView_ is null
    // before the next engine is built.
    delete engineView_;
  }
  engineView_ = config_.buildEngine(engine_, container_);
  // A builder may return null: the container then has no engine, but the overlay stack is still
  // placed.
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
  // A provider without a branch of its own is shown as Google; for example mapbox becomes google,
  // while raster stays raster.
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
