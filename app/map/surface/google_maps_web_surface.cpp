/*
 * Shows the home map as a Google web map or a raster map, one child widget at a time, and moves
 * from the first to the second when Google fails or stays silent too long. A change of engine
 * raises the generation and then rebuilds the child, whose status callbacks carry the number they
 * were built with, so late ones can be told apart. The fallback state drives both the raster style
 * and the banner, so it must be set before a rebuild. Banner ownership is shared by all surfaces
 * of the process.
 */
#include "map/surface/google_maps_web_surface.h"

#include <QPalette>
#include <QResizeEvent>
#include <utility>

#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_source_rules.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::map {
namespace {

using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;

bool googleReadyThisRun = false;
// Which surface posted the "google_maps_js" banner last; a surface that goes
// removes the banner only while it is still its own.
int googleBannerOwner = 0;
// Only counts up, so each posted banner has its own number; 0 stands for no owner.
int lastGoogleBannerOwner = 0;

bool lifecycleStopped(std::optional<AppLifecycleState> state) {
  return state == AppLifecycleState::hidden || state == AppLifecycleState::paused;
}

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string providerName(HomeMapProvider provider) { return std::string(homeMapProviderName(provider)); }

}  // namespace

DesktopMapSettings& desktopMapSettings() {
  static DesktopMapSettings settings;
  return settings;
}

QCoro::Task<bool> googleScriptHostAnswers() {
  try {
    const platform::HttpClient client;
    co_await client.get(desktopMapSettings().googleMapsScriptHost, {}, std::chrono::seconds(5));
    co_return true;
  } catch (const platform::HttpError& error) {
    // Any answer from the host, even an error status, counts.
    co_return error.status().has_value();
  }
}

// A key of only spaces trims to empty and so counts as not set.
std::string currentGoogleMapsKey() {
  const auto& user = desktopMapShellPort.get().userGoogleMapsKey;
  std::string own = user ? trimmed(user()) : std::string();
  return own.empty() ? desktopMapSettings().builtInGoogleMapsKey : own;
}

// Compares the keys themselves, so a user's key equal to the build's does not count as their own.
bool usingOwnGoogleKey() { return currentGoogleMapsKey() != desktopMapSettings().builtInGoogleMapsKey; }

bool googleScriptLoadedOnce() { return googleReadyThisRun; }
void resetGoogleScriptLoadedOnceForTesting() { googleReadyThisRun = false; }

GoogleMapsWebSurface::GoogleMapsWebSurface(GoogleMapsWebSurfaceConfig config, QWidget* parent,
                                           HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller) {
  setObjectName("desktop_map_surface");
  setAutoFillBackground(true);
  if (!config_.buildGoogleMap) {
    config_.buildGoogleMap = [](GoogleWebMap map, QWidget* owner) -> QWidget* {
      return new GoogleWebMapView(std::move(map), owner);
    };
  }
  if (!config_.buildRasterMap) {
    config_.buildRasterMap = [](HomeMap map, QWidget* owner) -> QWidget* { return new HomeMapState(map, owner); };
  }
  if (!config_.googleScriptHostAnswers) config_.googleScriptHostAnswers = [] { return map::googleScriptHostAnswers(); };
  readyTimer_.setSingleShot(true);
  connect(&readyTimer_, &QTimer::timeout, this, [this] { platform::runDetached(onGoogleReadyTimeout(generation_)); });

  platform::logLine("[home-map] desktop surface mount (" + providerName(config_.provider) + ")");
  lifecycleListener_ =
      AppLifecycle::instance().addObserver([this](AppLifecycleState state) { onLifecycle(static_cast<int>(state)); });
  if (const auto& listen = desktopMapShellPort.get().listenToCredentials) {
    credentialsListener_ = listen([this] { onCredentialsChanged(); });
  }
  // These choices can change without changing what is drawn, and then the map is kept. While
  // Google shows they have no effect; the next raster build reads them.
  const auto restyle = [this] {
    if (engine_ == HomeMapProvider::raster && shownRasterStyle_ != rasterStyle()) rebuild();
  };
  styleListener_ = rasterStyleChoice().addListener(restyle);
  tileSourceListener_ = googleEngineTileSource().addListener(restyle);
  mapTypeListener_ = homeMapTypeChoice().addListener(restyle);
  applyRequestedEngine();
}

GoogleMapsWebSurface::~GoogleMapsWebSurface() {
  *alive_ = false;
  platform::logLine("[home-map] desktop surface dispose");
  credentialsListener_.remove();
  // The owner number is copied because the surface is gone when the microtask runs. If this
  // surface posted as 1 and a newer one has posted as 2 by then, the numbers differ and the newer
  // banner stays.
  if (bannerSignature_) {
    // After the current event: the surface may be going with the page around
    // it, whose views must not hear of the banner while half torn down.
    platform::scheduleMicrotask([owner = bannerOwner_] {
      if (owner != googleBannerOwner) return;
      if (const auto& remove = desktopMapShellPort.get().removeGoogleBanner) remove();
    });
  }
  lifecycleListener_.remove();
  readyTimer_.stop();
}

void GoogleMapsWebSurface::applyRequestedEngine() {
  ++generation_;
  fellBack_ = false;
  if (config_.provider == HomeMapProvider::raster) {
    engine_ = HomeMapProvider::raster;
    rebuild();
    return;
  }
  engine_ = HomeMapProvider::google;
  extensionUsed_ = false;
  rebuild();
  startGoogleReadyTimer(generation_);
}

// Starts the full wait over, whatever was left of it. While the app is hidden or paused the timer
// is only marked as deferred, and onLifecycle starts it later.
void GoogleMapsWebSurface::startGoogleReadyTimer(int generation) {
  readyTimer_.stop();
  deferred_ = false;
  if (!current(generation)) return;
  if (lifecycleStopped(AppLifecycle::instance().state())) {
    deferred_ = true;
    return;
  }
  readyTimer_.start(config_.readyTimeout);
}

// The first timeout asks whether the script host can be reached; if so, the map gets one more full
// wait, else it falls back at once. With the default 20 s and no progress, the fallback comes
// after 20 s plus the check, or 40 s plus the check when the host answers.
QCoro::Task<> GoogleMapsWebSurface::onGoogleReadyTimeout(int generation) {
  if (!current(generation) || engine_ != HomeMapProvider::google) co_return;
  if (extensionUsed_) {
    fallBackToRaster("ready timeout", generation);
    co_return;
  }
  extensionUsed_ = true;
  const std::weak_ptr<bool> alive = alive_;
  const bool answered = co_await config_.googleScriptHostAnswers();
  // The surface may have been destroyed during the wait, so the weak pointer is tested first and
  // no member is read once it has expired.
  if (alive.expired() || !current(generation) || engine_ != HomeMapProvider::google) co_return;
  if (answered) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(config_.readyTimeout).count();
    platform::logLine("[home-map] Google JS slow but its host answers; waiting one more " + std::to_string(seconds) +
                      "s");
    startGoogleReadyTimer(generation);
  } else {
    fallBackToRaster("ready timeout, host unreachable", generation);
  }
}

void GoogleMapsWebSurface::fallBackToRaster(const std::string& reason, int generation) {
  if (!current(generation) || engine_ != HomeMapProvider::google) return;
  platform::logLine("[home-map] Google JS unavailable (" + reason + "); using raster");
  readyTimer_.stop();
  deferred_ = false;
  controller_.camera().rememberCamera(std::nullopt, std::nullopt);
  // Makes the Google attempt outdated: if it was 1, the raster map is 2, and a late error from 1
  // no longer passes the check above.
  ++generation_;
  engine_ = HomeMapProvider::raster;
  fellBack_ = true;
  fallbackReason_ = reason;
  // Remembered so that a later credentials change leads to a retry only when the key in use
  // differs from the one that failed.
  keyAtFallback_ = currentGoogleMapsKey();
  rebuild();
}

// Only Google's readiness clears the fallback. A raster map that decodes its first tile leaves the
// banner in place and is just stored as the last route that worked.
void GoogleMapsWebSurface::onDesktopEngineReady(HomeMapProvider engine, int generation) {
  if (!current(generation)) return;
  if (engine == HomeMapProvider::google) {
    readyTimer_.stop();
    deferred_ = false;
    fellBack_ = false;
    updateGoogleBanner();
  }
  platform::Preferences::instance().setString(desktopMapSettings().lastSuccessfulRoutePreference,
                                              providerName(engine));
}

void GoogleMapsWebSurface::onGoogleScriptReady(int generation) {
  // Set even for an outdated attempt, since the script did load; the generation check in the next
  // call guards the rest.
  googleReadyThisRun = true;
  onDesktopEngineReady(HomeMapProvider::google, generation);
}

// Also reached from a credentials change. The extension is given back, so the new attempt has the
// same patience as the first, and the fallback flag is cleared before the rebuild, which refreshes
// the banner from it.
void GoogleMapsWebSurface::retryGoogleScriptMap() {
  controller_.camera().rememberCamera(std::nullopt, std::nullopt);
  ++generation_;
  engine_ = HomeMapProvider::google;
  fellBack_ = false;
  extensionUsed_ = false;
  rebuild();
  startGoogleReadyTimer(generation_);
}

void GoogleMapsWebSurface::onCredentialsChanged() {
  if (!fellBack_ || config_.provider != HomeMapProvider::google || !keyAtFallback_) return;
  if (currentGoogleMapsKey() != *keyAtFallback_) retryGoogleScriptMap();
}

void GoogleMapsWebSurface::onLifecycle(int raw) {
  const auto state = static_cast<AppLifecycleState>(raw);
  if (state == AppLifecycleState::resumed || state == AppLifecycleState::inactive) {
    if (!deferred_) return;
    deferred_ = false;
    if (engine_ == HomeMapProvider::google) startGoogleReadyTimer(generation_);
    return;
  }
  // Leaving the foreground stops the wait without keeping the rest: a timer stopped 18 s into 20 s
  // starts again with all 20 s.
  if (readyTimer_.isActive()) {
    readyTimer_.stop();
    deferred_ = true;
  }
}

// Works out the style afresh from the current choices, so the listeners can compare it with the
// one shown. After a fallback the Google tile source wins over the map type; without one,
// satellite and hybrid both ask for Google satellite.
HomeMapStyle GoogleMapsWebSurface::rasterStyle() const {
  if (!fellBack_) {
    return effectiveTileStyle(rasterStyleChoice().value(), HomeMapProvider::raster, currentMapSourceAvailability());
  }
  // Google's own tiles stand in for its map only while a Google tile source
  // is switched on; else the raster map's rules pick what can be drawn.
  const auto drawable = [](HomeMapStyle style) {
    return effectiveTileStyle(style, HomeMapProvider::raster, currentMapSourceAvailability());
  };
  if (const auto& override = googleEngineTileSource().value()) return drawable(*override);
  switch (homeMapTypeChoice().value()) {
    case HomeMapType::satellite:
    case HomeMapType::hybrid:
      return drawable(HomeMapStyle::googleSatellite);
    case HomeMapType::terrain:
      return drawable(HomeMapStyle::googleTerrain);
    case HomeMapType::standard:
      break;
  }
  return drawable(HomeMapStyle::googleStandard);
}

// Callers that change the engine set the generation and the fallback flag first. A mere style
// change keeps the generation, since the raster engine goes on.
void GoogleMapsWebSurface::rebuild() {
  // The old map may be the caller (a failure report); it goes after this event.
  if (shown_) {
    shown_->hide();
    shown_->deleteLater();
  }
  shown_ = nullptr;
  shownRasterStyle_.reset();
  if (engine_ == HomeMapProvider::google) showGoogle();
  if (engine_ == HomeMapProvider::raster) showRaster();
  if (shown_) {
    shown_->setGeometry(rect());
    shown_->show();
  }
  updateGoogleBanner();
}

// A replaced view is deleted only later, so its callbacks can still come in; they hold the surface
// weakly, and the status ones pass on the generation they were built with.
void GoogleMapsWebSurface::showGoogle() {
  const int generation = generation_;
  const QPointer<GoogleMapsWebSurface> self(this);
  GoogleWebMap map{
      .key = QString::fromStdString("desktop_google_" + std::to_string(generation)),
      .apiKey = QString::fromStdString(currentGoogleMapsKey()),
      .ownKey = usingOwnGoogleKey(),
      .scriptHost = QString::fromStdString(desktopMapSettings().googleMapsScriptHost),
      .onMapTapEmpty = [self] {
        if (self && self->config_.onTap) self->config_.onTap();
      },
      .onReady = [self, generation] {
        if (self) self->onGoogleScriptReady(generation);
      },
      .onProgress = [self, generation] {
        // Progress restarts the full wait, so the timeout measures silence and not the whole load:
        // progress at 15 s moves a 20 s limit to 35 s.
        if (self && self->current(generation) && self->engine_ == HomeMapProvider::google) {
          self->startGoogleReadyTimer(generation);
        }
      },
      .onError = [self, generation](QString reason) {
        if (self) self->fallBackToRaster(reason.toStdString(), generation);
      },
  };
  shown_ = config_.buildGoogleMap(std::move(map), this);
  shown_->setObjectName(QString::fromStdString("desktop_google_" + std::to_string(generation)));
}

void GoogleMapsWebSurface::showRaster() {
  const int generation = generation_;
  const HomeMapStyle style = rasterStyle();
  const QPointer<GoogleMapsWebSurface> self(this);
  HomeMap map{
      .style = style,
      .onTap = config_.onTap,
      .onFirstTileDecoded = [self, generation] {
        if (self) self->onDesktopEngineReady(HomeMapProvider::raster, generation);
      },
      .onTileFailure = [](const std::string& name) {
        platform::logLine("[home-map] raster source unavailable: " + name);
      },
      .showAttribution = config_.showAttribution,
      .overlayLayers = config_.rasterOverlayLayers,
  };
  shown_ = config_.buildRasterMap(map, this);
  shown_->setObjectName(
      QString::fromStdString("desktop_raster_" + std::string(styleId(style)) + "_" + std::to_string(generation)));
  shownRasterStyle_ = style;
  if (lastReportedRasterStyle_ == style || !config_.onRasterStyleShown) return;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  // The report waits for the frame and checks again: if standard and then satellite are built
  // within one frame, only satellite is reported, and a style already reported is not repeated.
  frames.addPostFrameCallback([self, style] {
    if (!self || self->shownRasterStyle_ != style || self->lastReportedRasterStyle_ == style) return;
    self->lastReportedRasterStyle_ = style;
    self->config_.onRasterStyleShown(style);
  });
  frames.scheduleFrame();
}

void GoogleMapsWebSurface::updateGoogleBanner() {
  const std::optional<GoogleFallbackBanner> banner = googleFallbackBanner(
      fellBack_, config_.provider == HomeMapProvider::google, fallbackReason_.value_or(""), usingOwnGoogleKey());
  const std::optional<std::string> signature = banner ? std::optional(banner->signature) : std::nullopt;
  // This runs after every rebuild and again when Google is ready, so an unchanged banner must not
  // be posted twice.
  if (signature == bannerSignature_) return;
  bannerSignature_ = signature;
  const DesktopMapShellPort& shell = desktopMapShellPort.get();
  if (!banner) {
    if (googleBannerOwner == bannerOwner_) googleBannerOwner = 0;
    if (shell.removeGoogleBanner) shell.removeGoogleBanner();
    return;
  }
  if (!shell.postGoogleBanner) return;
  bannerOwner_ = ++lastGoogleBannerOwner;
  googleBannerOwner = bannerOwner_;
  const QPointer<GoogleMapsWebSurface> self(this);
  shell.postGoogleBanner(*banner, [self] {
    if (self) self->retryGoogleScriptMap();
  });
}

void GoogleMapsWebSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (shown_) shown_->setGeometry(rect());
}

}  // namespace orvane::map
