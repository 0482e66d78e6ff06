#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "map/overlays/home_map_controller.h"

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::map {

// What the Google web map is given.
struct GoogleWebMap {
  QString key;
  // Where the map script comes from, ending in "/".
  QString scriptHost = QStringLiteral("https://maps.googleapis.com/");
  std::function<void(common::GeoPoint)> onTap{};
  // With the page's reason text; at most once per view.
  std::function<void(QString reason)> onFailure{};
  std::function<void()> onReady{};
  // When the page has loaded and when the map script has loaded.
  std::function<void()> onProgress{};
};

// The Google map in an embedded web page ("google/google_map.html"). The
// page queues its events (pageLoaded, scriptLoaded, ready, failure, camera,
// click) and the view collects them a few times a second. Without a web
// engine or without a key it fails at once, so the caller can fall back
// without waiting. While ready it is the controller's attached map engine.
class GoogleWebMapView : public QWidget, public MapEngineView {
 public:
  explicit GoogleWebMapView(GoogleWebMap config, QWidget* parent = nullptr,
                            HomeMapController& controller = HomeMapController::instance());
  ~GoogleWebMapView() override;

  bool ready() const { return ready_; }

  // MapEngineView.
  std::optional<common::GeoPoint> cameraTarget() const override { return target_; }
  std::optional<double> cameraZoom() const override { return zoom_; }
  void moveCamera(const HomeMapController::CameraMove& move) override;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override;
  void resetCameraOrientation() override {}

  // The page's event list in its JSON form, as the page hands it over;
  // public so that the reading of page events can be tested on its own.
  void takePageEvents(const QString& json);

 private:
  QCoro::Task<> loadPage();
  QCoro::Task<> pollPage();
  void fail(const QString& reason);
  void run(const QString& script);

  GoogleWebMap config_;
  HomeMapController& controller_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  QTimer pollTimer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool polling_ = false;
  bool failed_ = false;
  bool ready_ = false;
  bool attached_ = false;
  std::optional<common::GeoPoint> target_;
  std::optional<double> zoom_;
};

// The page text with the script host, the key and the start camera filled in.
QString googleWebMapPage(const QString& scriptHost, const QString& key, common::GeoPoint centre, double zoom);

}  // namespace orvane::map
