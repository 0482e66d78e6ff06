#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/map_datum.h"
#include "map/engines/core/marker_send.h"
#include "map/engines/web_map_page.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What the Google web map is given by its surface.
struct GoogleWebMap {
  // The view's identity in log lines ("desktop_google_" and a generation).
  QString key;
  // The Maps API key the page loads the script with.
  QString apiKey;
  // Whether the key is the user's own (each ready then counts one use).
  bool ownKey = false;
  // Where the map script comes from, ending in "/".
  QString scriptHost = QStringLiteral("https://maps.googleapis.com/");
  // After a tap that selected nothing.
  std::function<void()> onMapTapEmpty{};
  std::function<void()> onReady{};
  // When the page has loaded and when the Maps API has loaded.
  std::function<void()> onProgress{};
  // With the reason when the map cannot be used.
  std::function<void(QString reason)> onError{};
  // How long after the Maps API loaded a page that is still not ready has
  // its state logged.
  std::chrono::milliseconds stallCheckDelay = std::chrono::seconds(5);
  // A key check: the page loads the script with the key and reports ready
  // or an error, but the view stays out of the home map (no attaching, no
  // live-view or active flags, no listeners, no use counted), so it can run
  // hidden while the home map shows another view.
  bool checkOnly = false;
};

// True while a Google web map is the active one (set after its first frame,
// cleared after the frame that follows its end).
platform::ValueNotifier<bool>& googleWebMapActive();

// The Google map in an embedded web page ("googlemap/googlemap.html"). The
// page posts {"type", "data"} messages through window.Orvane.postMessage to
// the script handler "Orvane"; the view turns them into home-map actions and
// keeps the page in step with the home map by script calls (sent only while
// ready). Points cross in the datum of the Google-engine tile style. A lost
// rendering process is recovered once with a new page; the second loss, a
// Maps API error class on the console or an "error" message reports an
// error. Without a web engine or without a key it reports an error at once.
class GoogleWebMapView : public QWidget, public MapEngineView {
 public:
  explicit GoogleWebMapView(GoogleWebMap config, QWidget* parent = nullptr,
                            HomeMapController& controller = HomeMapController::instance());
  ~GoogleWebMapView() override;

  bool ready() const { return page_.ready(); }
  int generation() const { return page_.generation(); }
  bool recoveryUsed() const { return page_.recoveryUsed(); }
  bool fanDragging() const { return fanDragging_; }
  // Set when the application moved the camera.
  bool appMoved() const { return appMoved_; }
  platform::web::WebPageHost* page() const { return page_.host(); }

  // MapEngineView.
  std::optional<common::GeoPoint> cameraTarget() const override { return lastCentre_; }
  std::optional<double> cameraZoom() const override { return lastZoom_; }
  void moveCamera(const HomeMapCamera::CameraMove& move) override;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override;
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override;
  bool setZoomAround(double zoom, std::optional<common::GeoPoint> focus, bool animate) override;
  void resetCameraOrientation() override {}

  // The page's projection: the offset (x, y) in this view of a WGS-84
  // point, and the WGS-84 point under an offset; none while the page is not
  // ready or when it gives no two numbers.
  QCoro::Task<std::optional<common::PlanePoint>> latLngToScreen(common::GeoPoint point);
  QCoro::Task<std::optional<common::GeoPoint>> screenToLatLng(common::PlanePoint offset);

  // One message of the page, as its JSON text.
  void handlePageMessage(const QString& text);

  // WGS-84 to the page's datum and back.
  common::GeoPoint toPage(common::GeoPoint point) const;
  common::GeoPoint fromPage(common::GeoPoint point) const;

 private:
  // Everything the view shares with the home map besides attaching on ready.
  void joinHomeMap();
  void leaveHomeMap();
  void createPage();
  QCoro::Task<> loadPage();
  void onPageLoaded();
  void onReady(const nlohmann::json& data);
  void handleRendererGone();
  void reportError(const QString& message);
  void applyPageCamera(const nlohmann::json& data);
  void applyFanDrag(const nlohmann::json& data, bool store);
  void handleClick(const nlohmann::json& data);
  void clearTapSelections();
  void startStallCheck();
  // The page's "fetchTile" call (overlay id, x, y, zoom): the base64 of the
  // overlay's tile bytes, or null.
  QCoro::Task<QVariant> serveFetchTile(QVariantList arguments);
  void forgetSentState();

  // Script calls.
  void run(const QString& script) { page_.run(script); }
  void initGoogleMapCall();
  void sendMapTypeAndStyle();
  void sendMapStyle();
  void sendCameraFan();
  void sendEphemerisLines();
  void sendGoogleVectors();
  void followDeviceLocation();
  void updateMyLocationDot();
  void onBaseStyleChanged();
  void declareCapabilities();
  // Coalesces marker syncs: one run at a time, a change during a run causes
  // exactly one more.
  QCoro::Task<> requestMarkerSync();
  QCoro::Task<> syncMarkers();
  QCoro::Task<> syncTileOverlays();
  QCoro::Task<> sendTileOverlays();

  GoogleWebMap config_;
  HomeMapController& controller_;
  WebMapPage page_;
  bool errorReported_ = false;
  std::optional<common::GeoPoint> lastCentre_;
  std::optional<double> lastZoom_;
  bool cameraPlaced_ = false;
  bool appMoved_ = false;
  std::map<std::string, SentMarker> sentMarkers_;
  std::optional<std::string> lastTileOverlays_;
  std::optional<std::vector<MapPolyline>> lastPolylines_;
  std::optional<std::vector<MapPolygon>> lastPolygons_;
  std::optional<std::vector<MapPolygon>> lastDayNightPolygons_;
  bool fanDragging_ = false;
  std::optional<common::GeoPoint> followed_;
  bool myLocationShown_ = false;
  std::optional<common::GeoPoint> myLocation_;
  std::optional<common::HomeMapTileCoordinateSystem> datum_;
  QTimer stallTimer_;
  std::vector<platform::ListenerHandle> listeners_;
  // The sky dome whose lines the page draws.
  std::unique_ptr<EphemerisDomeOverlay> dome_;
};

// The page text of the app's resources, or "" when it is missing.
QString googleWebMapPageText();

}  // namespace orvane::map
