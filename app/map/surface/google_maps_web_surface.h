#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "map/engines/core/home_map_style.h"
#include "map/engines/google_web_map_view.h"
#include "map/surface/home_map.h"
#include "map/surface/map_source_rules.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The build's Google Maps key and the script host that the slow-map check
// asks. Start-up may set them; the key is empty unless the deployment sets
// one, and then the user's own key is the only key. UI thread.
struct DesktopMapSettings {
  std::string builtInGoogleMapsKey;
  std::string googleMapsScriptHost = "https://maps.googleapis.com/";
  std::string lastSuccessfulRoutePreference = "PREF_HOME_MAP_DESKTOP_LAST_SUCCESSFUL_ROUTE";
};
DesktopMapSettings& desktopMapSettings();

// Whether the Google Maps script host answers: a request to its root with a
// 5 s limit; true when any HTTP status arrives, false on any error.
QCoro::Task<bool> googleScriptHostAnswers();

// The key in use: the user's active key when set (trimmed), else the build's.
std::string currentGoogleMapsKey();
bool usingOwnGoogleKey();

// Whether the Google web map became ready in this run.
bool googleScriptLoadedOnce();
void resetGoogleScriptLoadedOnceForTesting();

// What the Google web surface is given by the engine stack.
struct GoogleMapsWebSurfaceConfig {
  // Anything but raster means the Google web map.
  HomeMapProvider provider = HomeMapProvider::google;
  std::function<void()> onTap{};
  std::chrono::milliseconds readyTimeout = std::chrono::seconds(20);
  // Builds the Google web map; the default is GoogleWebMapView.
  std::function<QWidget*(GoogleWebMap config, QWidget* parent)> buildGoogleMap{};
  // Builds the raster map; the default is HomeMapState.
  std::function<QWidget*(HomeMap config, QWidget* parent)> buildRasterMap{};
  bool showAttribution = true;
  // After the frame: the raster style shown, or none while Google shows.
  std::function<void(std::optional<HomeMapStyle>)> onRasterStyleShown{};
  // The host check; the default is googleScriptHostAnswers.
  std::function<QCoro::Task<bool>()> googleScriptHostAnswers{};
  // Whether the raster map paints the home map's overlay layers itself; false
  // when the engine stack above the surface carries them.
  bool rasterOverlayLayers = true;
};

// The home map on the desktop: the Google web map for the Google provider,
// falling back to the raster map when the web map is not ready in time or
// reports a failure (telling the user through the "google_maps_js" banner,
// which offers a retry), or the raster map for the raster provider. Every
// attempt carries a generation; callbacks of an older attempt are dropped.
class GoogleMapsWebSurface : public QWidget {
 public:
  explicit GoogleMapsWebSurface(GoogleMapsWebSurfaceConfig config, QWidget* parent = nullptr,
                                HomeMapController& controller = HomeMapController::instance());
  ~GoogleMapsWebSurface() override;

  const GoogleMapsWebSurfaceConfig& config() const { return config_; }
  std::optional<HomeMapProvider> engine() const { return engine_; }
  bool fellBack() const { return fellBack_; }
  const std::optional<std::string>& fallbackReason() const { return fallbackReason_; }
  int generation() const { return generation_; }
  bool readyTimerActive() const { return readyTimer_.isActive(); }
  bool readyTimerPaused() const { return deferred_; }
  // The map widget shown now (the Google view or the raster map), or null.
  QWidget* shownMap() const { return shown_; }

  // The user's retry from the banner.
  void retryGoogleScriptMap();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyRequestedEngine();
  void startGoogleReadyTimer(int generation);
  QCoro::Task<> onGoogleReadyTimeout(int generation);
  void fallBackToRaster(const std::string& reason, int generation);
  void onDesktopEngineReady(HomeMapProvider engine, int generation);
  void onGoogleScriptReady(int generation);
  void onCredentialsChanged();
  void onLifecycle(int state);
  void rebuild();
  void showGoogle();
  void showRaster();
  HomeMapStyle rasterStyle() const;
  void updateGoogleBanner();
  bool current(int generation) const { return generation == generation_; }

  GoogleMapsWebSurfaceConfig config_;
  HomeMapController& controller_;
  std::optional<HomeMapProvider> engine_;
  QTimer readyTimer_;
  bool extensionUsed_ = false;
  bool deferred_ = false;
  int generation_ = 0;
  bool fellBack_ = false;
  std::optional<std::string> fallbackReason_;
  std::optional<std::string> bannerSignature_;
  int bannerOwner_ = 0;
  std::optional<std::string> keyAtFallback_;
  std::optional<HomeMapStyle> lastReportedRasterStyle_;
  std::optional<HomeMapStyle> shownRasterStyle_;
  QPointer<QWidget> shown_;
  platform::ListenerHandle lifecycleListener_;
  platform::ListenerHandle credentialsListener_;
  platform::ListenerHandle styleListener_;
  platform::ListenerHandle tileSourceListener_;
  platform::ListenerHandle mapTypeListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::map
