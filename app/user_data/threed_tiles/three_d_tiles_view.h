#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geoid_grid.h"
#include "user_data/threed_tiles/core/three_d_tiles_lighting.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_message.h"

class QLabel;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::user_data {

class ThreeDTilesViewBridge;

// The page of the view, in the asset server and in the application's assets.
inline constexpr const char* kThreeDTilesPagePath = "/assets/google3d/google_3d_tiles.html";
inline constexpr const char* kThreeDTilesPageAsset = "qrc:/assets/google3d/google_3d_tiles.html";
inline constexpr const char* kThreeDTilesLoadingStatus = "Loading Google 3D Tiles...";
// The name of the view in the crash report's list of live web views.
inline constexpr const char* kThreeDTilesLiveWebView = "vr_google3dtiles";

// What the owner of a 3D tiles view sets: the camera (degrees; heights in
// metres above mean sea level), the provider's key (apiKey for Google, or an
// ion token for Cesium ion), the lighting, and the callbacks it wants.
struct ThreeDTilesViewConfig {
  double latitude = 0;
  double longitude = 0;
  double height = 0;
  double liftEye = 1.5;
  double heading = 0;
  double pitch = 0;
  double verticalFov = 45;
  std::string apiKey;
  std::optional<std::string> ionToken;
  double sunElevation = 45;
  ThreeDTilesLighting lighting;
  double frameWidthFraction = 1;
  int contentTurns = 0;
  // The page measures the skyline only when this is on and onSkyline is set.
  bool skyline = false;
  std::function<void()> onReady;
  std::function<void(std::shared_ptr<ThreeDTilesViewBridge>)> onBridge;
  std::function<void(ThreeDTilesProgress)> onProgress;
  std::function<void(std::string)> onError;
  std::function<void(std::vector<SkylinePoint>)> onSkyline;
  std::function<void(SkyCoverage)> onSkyCoverage;
  std::function<void(common::ThreeDTilesSurfaceReport)> onSurface;
  // A hidden surface probe.
  bool probe = false;
  // Draws the loading status in place of the built-in badge.
  std::function<QWidget*(QWidget* parent, const QString& text)> statusBuilder;
};

// Photorealistic 3D tiles seen from a camera: a web page, driven by script
// calls and answering with JSON messages, in an embedded web view. It starts
// the asset server, loads the page (from the server when it is up, else from
// the application's assets), initialises it, passes the page's reports to
// the owner and recovers once from a lost renderer. Used on the UI loop.
class ThreeDTilesView : public QWidget {
 public:
  ThreeDTilesView(ThreeDTilesViewConfig config, QWidget* parent = nullptr);
  ~ThreeDTilesView() override;

  // A new configuration: only what changed reaches the page.
  void setConfiguration(ThreeDTilesViewConfig config);
  const ThreeDTilesViewConfig& configuration() const { return config_; }

  // Ends the view at once (the destructor does it too); later callbacks and
  // messages are ignored.
  void dispose();

  // What the view shows and knows, for its owner and tests.
  const std::optional<QString>& statusText() const { return statusText_; }
  bool isReady() const { return ready_; }
  bool isDisposed() const { return disposed_; }
  // Null while the asset server's answer is awaited.
  std::optional<bool> assetServerUp() const { return assetServerUp_; }
  int webViewGeneration() const { return generation_; }
  std::shared_ptr<platform::web::WebPageHost> page() const { return page_; }
  std::shared_ptr<ThreeDTilesViewBridge> bridge() const { return bridge_; }
  // The skyline or sky-coverage key of the current camera.
  std::string cameraKey() const;
  // Whether the page may go to `url` (main frame or not).
  bool allowsNavigation(const QUrl& url, bool mainFrame) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> startAssetServer();
  void rebuild();
  void createWebView();
  void handleMessage(const QVariantList& arguments);
  void pageLoadStopped();
  void reportLoadFailure(std::string text);
  void fail(std::string text);
  QCoro::Task<> init(std::shared_ptr<platform::web::WebPageHost> page);
  void cameraUpdate();
  void observerUpdate();
  void progress(int remaining, int loaded);
  double geoidHeight() const;
  QString pageUrl() const;

  ThreeDTilesViewConfig config_;
  std::shared_ptr<platform::web::WebPageHost> page_;
  std::shared_ptr<ThreeDTilesViewBridge> bridge_;
  bool ready_ = false;
  std::optional<QString> statusText_ = QString::fromLatin1(kThreeDTilesLoadingStatus);
  bool disposed_ = false;
  std::optional<bool> assetServerUp_;
  std::optional<common::GeoidGrid> geoid_;
  double initLatitude_ = 0;
  double initLongitude_ = 0;
  double initHeight_ = 0;
  int generation_ = 0;
  bool recoveryAttempted_ = false;
  bool pageLoaded_ = false;
  bool loadFailed_ = false;
  QPointer<QWidget> status_;
  // Shared with the view's running coroutines, which stop once it is false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
