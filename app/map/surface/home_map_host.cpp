#include "map/surface/home_map_host.h"

#include <QVBoxLayout>

#include "map/engines/china_map_first_run.h"
#include "map/engines/kakao_map_view.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/overlays/day_night/day_night_host.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map_choices.h"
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
  build();
  // After the other layer hosts.
  if (config_.layerHosts) dayNightHost_ = new DayNightHost(this);
  providerListener_ = homeMapProviderChoice().addListener([this] { follow(); });
  // The first home map installs the rule that keeps the planning place on the pins.
  followPinsWithPlanningPlace();
  if (config_.chinaMapFirstRunCheck) platform::runDetached(runChinaMapFirstRunCheck(this, applicationChinaMapFirstRunHooks()));
}

HomeMapHost::~HomeMapHost() { providerListener_.remove(); }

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
  if (!engineView_) return;
  container_->layout()->addWidget(engineView_);
  engineView_->show();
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
      },
      parent);
}

}  // namespace orvane::map
