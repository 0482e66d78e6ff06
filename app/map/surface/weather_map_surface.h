#pragma once

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "map/engines/web_map_page.h"
#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

#include "platform/web/web_page_host.h"

namespace orvane::map {

// The weather choice of the weather map, shared by the layers sheet and the
// map: the overlay id ("satellite"), the forecast model id (none) and the
// level id ("surface"). UI thread.
platform::ValueNotifier<std::string>& weatherOverlaySelection();
platform::ValueNotifier<std::optional<std::string>>& weatherModelSelection();
platform::ValueNotifier<std::string>& weatherLevelSelection();

// The weather-map service key: a setting of the deployment, empty unless
// start-up sets it. Without a key the page is never started.
struct WeatherMapSettings {
  std::string serviceKey;
};
WeatherMapSettings& weatherMapSettings();

// One centred button ("raster_map_retry_tiles") on the dark weather backdrop.
class WeatherMapRetryView : public QWidget {
 public:
  explicit WeatherMapRetryView(std::function<void()> onRetry, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The page's addMarker call for a marker: its id, position, an empty title,
// the PNG as a data URL, the size (the marker's, 40 by 40 when it has none;
// 24 by 32 for the drawn pin), the anchor's offsets in pixels (the drawn pin
// at its bottom centre) and the z-index.
QString weatherMapMarkerCall(const MapMarker& marker, const QByteArray& png);

// Links to web pages open in the browser and are cancelled in the map, as
// openWebLinksInBrowser decides.
platform::web::WebNavigationDecision weatherMapNavigationPolicy(const platform::web::WebNavigationRequest& request);

// The configuration of the weather web map.
struct WindyMapSurface {
  std::function<void()> onTap{};
  // Makes the page; the default is the installed web engine's.
  WebMapPageFactory createPage{};
  // The page file (a resource or file path).
  QString pagePath = QStringLiteral(":/windy/windy.html");
};

// The home map drawn by the weather map in a web page
// ("windy/windy.html"). The page reports through window.Orvane.postMessage;
// the surface collects those messages a few times a second. It keeps the
// page in step with the markers and shapes of HomeMapController and the
// weather choice, and is the controller's attached map view while the page
// is ready; the planning hour, the space sheets cover at the bottom and the
// device position follow it there too. A failed load or a lost rendering process is retried once by
// itself, then the retry view shows.
class WindyMapSurfaceState : public QWidget, public MapEngineView {
 public:
  explicit WindyMapSurfaceState(WindyMapSurface config, QWidget* parent = nullptr,
                                HomeMapController& controller = HomeMapController::instance());
  ~WindyMapSurfaceState() override;

  bool pageReady() const { return page_.ready(); }
  bool loadFailed() const { return loadFailed_; }
  bool retriedOnce() const { return retriedOnce_; }
  int pageGeneration() const { return page_.generation(); }
  const std::optional<common::GeoPoint>& lastPageCenter() const { return lastPageCenter_; }
  const std::optional<double>& lastPageZoom() const { return lastPageZoom_; }

  // The handling of one message of the page (a JSON text).
  void onWindyPageMessage(const QString& text);
  // The user's retry from the retry view.
  void retryWindyPage();

  // MapEngineView.
  std::optional<common::GeoPoint> cameraTarget() const override { return lastPageCenter_; }
  std::optional<double> cameraZoom() const override { return lastPageZoom_; }
  void moveCamera(const HomeMapCamera::CameraMove& move) override;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override;
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override;
  void resetCameraOrientation() override {}

  // The page's projection in this view's coordinates (WGS-84, no
  // conversion); none while the page is not ready or gives no two numbers.
  QCoro::Task<std::optional<common::PlanePoint>> latLngToScreen(common::GeoPoint point);
  QCoro::Task<std::optional<common::GeoPoint>> screenToLatLng(common::PlanePoint offset);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildView();
  QCoro::Task<> loadPage();
  QCoro::Task<> pollPage(int generation);
  void onWindyPageLoadFailed(const std::string& why);
  void startWindyPage();
  void startSequence(const nlohmann::json& data);
  void readPageCamera(const nlohmann::json& data);
  void handleClick(const nlohmann::json& data);
  // Runs the script once the page is ready (dropped before).
  void run(const QString& script);
  void pushWeatherMapMarkers();
  QCoro::Task<> syncWeatherMapMarkers(QStringList calls);
  void sendMapVectors();
  void sendWeatherModel();
  void sendWeatherLevel();
  void sendWeatherOverlay();
  void sendPlanningHour();
  void sendBottomInset();
  // Moves the map, animated and keeping its zoom, to the device position
  // when it is known (not 0, 0) and not the one it moved to last.
  void followDeviceOnWeatherMap();

  WindyMapSurface config_;
  HomeMapController& controller_;
  WebMapPage page_;
  QWidget* view_ = nullptr;
  QTimer pollTimer_;
  bool polling_ = false;
  bool retriedOnce_ = false;
  bool loadFailed_ = false;
  bool attached_ = false;
  std::optional<common::GeoPoint> lastPageCenter_;
  std::optional<double> lastPageZoom_;
  std::string lastVectors_;
  std::optional<std::int64_t> lastSentHour_;
  std::optional<common::GeoPoint> followedDevice_;
  std::string lastMarkers_;
  // The marker calls of the newest change, sent one run at a time.
  QStringList markerCalls_;
  platform::ListenerHandle controllerListener_;
  platform::ListenerHandle overlayListener_;
  platform::ListenerHandle modelListener_;
  platform::ListenerHandle levelListener_;
  platform::ListenerHandle insetListener_;
  platform::ListenerHandle skyListener_;
  platform::ListenerHandle locationListener_;
};

}  // namespace orvane::map
