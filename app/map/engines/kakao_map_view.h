#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/engines/core/marker_send.h"
#include "map/engines/core/page_script.h"
#include "map/engines/kakao_key_problem.h"
#include "map/engines/korean_map_notice.h"
#include "map/engines/web_map_page.h"
#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {


// What the Kakao map view is given by the engine stack.
struct KakaoMap {
  std::function<void()> onMapTapEmpty{};
  // How long a load may take before the notice shows the load error.
  std::chrono::milliseconds loadTimeout = std::chrono::seconds(30);
};

// The Korean map: the Kakao Maps page ("koreamap/koreamap.html") in an
// embedded web page loaded under the registered web origin, once per key. It
// watches the page's console and HTTP errors for a rejected key or a used-up
// quota, gives up after 30 s without "ready", and shows the Korean map notice
// whenever there is no usable map. Each reload is a new generation; messages
// of an older one are dropped.
class KakaoMapView : public QWidget, public MapEngineView {
 public:
  explicit KakaoMapView(KakaoMap config, QWidget* parent = nullptr,
                        HomeMapController& controller = HomeMapController::instance());
  ~KakaoMapView() override;

  bool ready() const { return page_.ready(); }
  bool failed() const { return failed_; }
  bool keyProblem() const { return keyProblem_; }
  bool keyRejected() const { return keyRejected_; }
  int generation() const { return page_.generation(); }
  const std::optional<std::string>& key() const { return key_; }
  // The notice shown in place of the map, or null while the page shows.
  KoreanMapNotice* notice() const { return notice_; }
  platform::web::WebPageHost* page() const { return page_.host(); }

  // Chooses the key and reloads when it changed.
  void reloadKakaoMap();
  // The notice's retry: always a new load.
  void retry();
  // One message of the page of `generation`, as its JSON text; messages of
  // an older generation are dropped.
  void handleKakaoPageMessage(const QString& text, int generation);
  // One message of the current page.
  void handleKoreaMapMessage(const QString& text);
  bool sdkProbeRunning() const { return probeRunning_; }

  // MapEngineView.
  std::optional<common::GeoPoint> cameraTarget() const override { return lastCentre_; }
  std::optional<double> cameraZoom() const override { return lastZoom_; }
  void moveCamera(const HomeMapCamera::CameraMove& move) override;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override;
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override;
  void resetCameraOrientation() override {}

  // The page's projection in this view's coordinates; none while not ready,
  // when the page gives no two numbers, or (the point) when it is not a
  // valid latitude and longitude.
  QCoro::Task<std::optional<common::PlanePoint>> latLngToScreen(common::GeoPoint point);
  QCoro::Task<std::optional<common::GeoPoint>> screenToLatLng(common::PlanePoint offset);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void createPage();
  void initKakaoMapCall();
  // Gives the page up: no view attached, the notice in its place.
  void abandonKoreaMap();
  // A used-up quota (false) or a rejected key (true), once per load: the page
  // is given up and the key banner posted.
  void markKoreaMapUnavailable(bool keyRejected);
  // After the SDK script failed to load: asks the SDK host itself whether the
  // key is rejected or over its quota; anything else gives the page up.
  QCoro::Task<> probeKakaoSdk();
  void onReady(const nlohmann::json& data);
  void updateCameraFromPage(const nlohmann::json& data);
  // A tap on the map: the pin placement and the other tap takers first, then
  // a tap near the map centre, else the selections are cleared.
  QCoro::Task<> handleClick(std::optional<common::GeoPoint> point);
  // A call of a page function, awaited; nothing while the map is not ready.
  QCoro::Task<> callPageFunction(std::string name, std::vector<PageArgument> arguments);
  // A call while ready, not awaited; a failure is logged.
  void callPage(std::string name, std::vector<PageArgument> arguments);
  void sendVectors();
  void sendStyle();
  void sendBottomInset();
  QCoro::Task<> requestMarkerSync();
  QCoro::Task<> syncMarkers();

  KakaoMap config_;
  HomeMapController& controller_;
  std::optional<std::string> key_;
  int lastInitGeneration_ = -1;
  WebMapPage page_;
  QPointer<KoreanMapNotice> notice_;
  QPointer<QWidget> shown_;
  QTimer loadTimer_;
  bool failed_ = false;
  bool keyProblem_ = false;
  bool keyRejected_ = false;
  bool bannerShown_ = false;
  bool attached_ = false;
  std::optional<common::GeoPoint> lastCentre_;
  std::optional<double> lastZoom_;
  bool probeRunning_ = false;
  std::map<std::string, SentMarker> sentMarkers_;
  std::vector<platform::ListenerHandle> listeners_;
};

// The page text of the app's resources (read once), or "" when missing.
const QString& kakaoMapPageText();

}  // namespace orvane::map
