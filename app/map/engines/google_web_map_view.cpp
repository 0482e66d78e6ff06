#include "map/engines/google_web_map_view.h"

#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>

#include "common/context/location_service.h"
#include "common/context/map_start_centre.h"
#include "common/format/js_string.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/theme_state.h"
#include "map/engines/google_map_calls.h"
#include "map/engines/marker_icon_png.h"
#include "map/engines/ports.h"
#include "map/engines/themed_google_map_style.h"
#include "map/pins/camera_pin_setters.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_layer_flags.h"
#include "map/surface/map_preferences.h"
#include "map/surface/map_surface_capabilities.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/listenable.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {
namespace {

using platform::logLine;

constexpr const char* kPagePath = ":/googlemap/googlemap.html";
constexpr const char* kPageBaseUrl = "http://localhost/";
constexpr const char* kLiveWebViewName = "map_googleweb";
constexpr const char* kGoogleProviderId = "google_maps_js";
constexpr auto kStallCheckDelay = std::chrono::seconds(5);
const QColor kBackground(229, 227, 223);

// window.Orvane for the page: every message goes to the "Orvane" handler.
constexpr const char* kBridgeScript = R"((function () {
  window.Orvane = { postMessage: function (message) { window.orvaneHost.callHandler('Orvane', message); } };
})();)";

// What the stall check asks of a page that loaded the API but is not ready.
constexpr const char* kStallDiagnostics = R"((function () {
  var el = document.getElementById('map');
  return JSON.stringify({
    google: typeof google !== 'undefined', maps: typeof google !== 'undefined' && !!google.maps,
    map: typeof mapInstance !== 'undefined' && !!mapInstance,
    width: el ? el.clientWidth : -1, height: el ? el.clientHeight : -1,
    tiles: el ? el.querySelectorAll('img').length : -1
  });
})())";

GoogleWebMapView* activeGoogleWebMap = nullptr;

std::optional<double> numberOf(const QJsonObject& data, const char* name) {
  const QJsonValue value = data.value(QLatin1String(name));
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

std::string levelText(platform::web::WebConsoleLevel level) {
  switch (level) {
    case platform::web::WebConsoleLevel::info:
      return "info";
    case platform::web::WebConsoleLevel::warning:
      return "warning";
    case platform::web::WebConsoleLevel::error:
      return "error";
  }
  return "info";
}

common::HomeMapTileCoordinateSystem engineStyleDatum() {
  const auto& style = googleEngineTileSource().value();
  return style ? tileDatum(*style) : common::HomeMapTileCoordinateSystem::wgs;
}

common::CameraSensor selectedSensor() {
  return common::selectedCameraBody().value().value_or(common::fallbackCameraBody());
}

double sensorAcross(const common::CameraSensor& sensor, bool portrait) {
  return portrait ? sensor.heightMm : sensor.widthMm;
}

}  // namespace

platform::ValueNotifier<bool>& googleWebMapActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

QString googleWebMapPageText() {
  QFile file(QString::fromLatin1(kPagePath));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

GoogleWebMapView::GoogleWebMapView(GoogleWebMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QPalette backdrop = palette();
  backdrop.setColor(QPalette::Window, kBackground);
  setPalette(backdrop);
  setAutoFillBackground(true);
  stallTimer_.setSingleShot(true);
  connect(&stallTimer_, &QTimer::timeout, this, [this] {
    if (ready_ || !page_) return;
    const std::weak_ptr<bool> alive = alive_;
    platform::runDetached([](platform::web::WebPageHost* page, std::weak_ptr<bool> alive) -> QCoro::Task<> {
      try {
        const QVariant result = co_await page->runScript(QString::fromLatin1(kStallDiagnostics));
        if (!alive.expired()) logLine("[gmap] not ready 5s after API: " + result.toString().toStdString());
      } catch (const std::exception& error) {
        if (!alive.expired()) logLine(std::string("[gmap] stall diagnostics failed: ") + error.what());
      }
    }(page_.get(), alive));
  });

  logLine("[gmap] mount " + config_.key.toStdString());
  const MapEnginesShellPort& shell = mapEnginesShellPort.get();
  if (shell.setLiveWebView) shell.setLiveWebView(kLiveWebViewName, true);

  MapPreferences& preferences = mapPreferences();
  user_data::HomeMapCameraState& camera = user_data::homeMapCameraState();
  const auto listen = [this](platform::Listenable& source, std::function<void()> action) {
    listeners_.push_back(source.addListener(std::move(action)));
  };
  listen(homeMapTypeChoice(), [this] { sendMapTypeAndStyle(); });
  listen(preferences.satelliteRoads, [this] { sendMapTypeAndStyle(); });
  listen(googleEngineTileSource(), [this] { onBaseStyleChanged(); });
  listen(googleEngineTileSource(), [this] { declareCapabilities(); });
  listen(common::paletteRevision(), [this] {
    sendMapStyle();
    sendCameraFan();
  });
  listen(mapStandardAppearance(), [this] { sendMapStyle(); });
  listen(preferences.myLocation, [this] { updateMyLocationDot(); });
  listen(common::LocationService::instance(), [this] {
    followDeviceLocation();
    updateMyLocationDot();
  });
  listen(controller_, [this] {
    platform::runDetached(syncGoogleMarkers());
    platform::runDetached(syncGoogleTileOverlays());
    sendGoogleVectors();
  });
  for (platform::Listenable* source :
       std::initializer_list<platform::Listenable*>{&camera.cameraPinPoint, &camera.cameraDirectionDeg,
                                                    &camera.cameraFocalMm, &camera.cameraPortrait,
                                                    &common::selectedCameraBody(), &homeMapLayerFlags().cameraFan}) {
    listen(*source, [this] { sendCameraFan(); });
  }
  listeners_.push_back(controller_.cameraOrientationChanges().addListener([this] { sendCameraFan(); }));

  const QPointer<GoogleWebMapView> self(this);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (!self) return;
    activeGoogleWebMap = self;
    googleWebMapActive().setValue(true);
  });
  frames.scheduleFrame();

  // Errors are reported from the event loop, after the surface has kept the view.
  QTimer::singleShot(0, this, [this] {
    if (config_.apiKey.trimmed().isEmpty()) {
      reportError(QStringLiteral("MissingKeyMapError: no Google Maps key is set"));
      return;
    }
    if (!platform::web::hasWebPageHostFactory()) {
      reportError(QStringLiteral("no web engine in this build"));
      return;
    }
    createPage();
  });
}

GoogleWebMapView::~GoogleWebMapView() {
  logLine("[gmap] dispose " + config_.key.toStdString() + " ready=" + (ready_ ? "true" : "false"));
  *alive_ = false;
  stallTimer_.stop();
  listeners_.clear();
  if (const auto& live = mapEnginesShellPort.get().setLiveWebView) live(kLiveWebViewName, false);
  unregisterMapSurfaceCapabilities(this);
  controller_.detachMapView(*this);
  if (page_) page_->setHooks({});
  page_.reset();
  // After the next frame, and only while no later view took the place.
  GoogleWebMapView* self = this;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (activeGoogleWebMap != self) return;
    activeGoogleWebMap = nullptr;
    googleWebMapActive().setValue(false);
  });
  frames.scheduleFrame();
}

common::GeoPoint GoogleWebMapView::toPage(common::GeoPoint point) const {
  return engineStyleDatum() == common::HomeMapTileCoordinateSystem::gcj ? common::wgs84ToGcj02(point) : point;
}

common::GeoPoint GoogleWebMapView::fromPage(common::GeoPoint point) const {
  return engineStyleDatum() == common::HomeMapTileCoordinateSystem::gcj ? common::gcj02ToWgs84(point) : point;
}

void GoogleWebMapView::createPage() {
  if (page_) {
    page_->setHooks({});
    page_.reset();
  }
  const int generation = generation_;
  page_ = platform::web::createWebPageHost(this);
  layout()->addWidget(page_->view());
  logLine("[gmap] webview created " + config_.key.toStdString());
  page_->setBackgroundColor(kBackground);
  page_->setMediaPlaybackRequiresUserGesture(false);
  page_->addUserScript(QString::fromLatin1(kBridgeScript));
  page_->addUserScript(QStringLiteral("window.orvaneScriptHost = ") + common::quoteJsString(config_.scriptHost) +
                       QStringLiteral(";"));
  const std::weak_ptr<bool> alive = alive_;
  page_->addScriptHandler(QStringLiteral("Orvane"), [this, alive](QVariantList arguments) -> QCoro::Task<QVariant> {
    if (alive.expired()) co_return QVariant();
    if (!arguments.isEmpty() && arguments.front().typeId() == QMetaType::QString) {
      handlePageMessage(arguments.front().toString());
    }
    co_return QVariant();
  });
  page_->addScriptHandler(QStringLiteral("fetchTile"), [this, alive](QVariantList arguments) -> QCoro::Task<QVariant> {
    if (alive.expired()) co_return QVariant();
    co_return co_await answerTileRequest(std::move(arguments));
  });
  page_->setHooks({
      .onLoadFinished = [this, generation](bool ok) {
        if (generation == generation_ && ok) onPageLoaded();
      },
      .onConsoleMessage = [this](const platform::web::WebConsoleMessage& message) {
        logLine("[gmap] console " + levelText(message.level) + ": " + message.message.toStdString());
        static const QRegularExpression mapError(QStringLiteral("\\b([A-Za-z]+MapError)\\b"));
        const QRegularExpressionMatch match = mapError.match(message.message);
        if (match.hasMatch()) reportError(match.captured(1));
      },
      .onLoadError = [](const QUrl& url, const QString& description) {
        logLine("[gmap] load error " + url.toDisplayString().toStdString() + ": " + description.toStdString());
      },
      .onHttpError = {},
      // Links to web pages are not followed inside the map.
      .navigationPolicy = [](const platform::web::WebNavigationRequest& request) {
        const QString scheme = request.url.scheme();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https")
                   ? platform::web::WebNavigationDecision::cancel
                   : platform::web::WebNavigationDecision::allow;
      },
      .onRendererGone = [this](const std::optional<QString>&) { handleRendererGone(); },
  });
  page_->view()->show();
  platform::runDetached(loadPage(generation));
}

QCoro::Task<> GoogleWebMapView::loadPage(int generation) {
  const std::weak_ptr<bool> alive = alive_;
  const QString html = googleWebMapPageText();
  if (html.isEmpty()) {
    reportError(QStringLiteral("the map page is missing from the application"));
    co_return;
  }
  try {
    co_await page_->loadHtml(html, QUrl(QString::fromLatin1(kPageBaseUrl)));
  } catch (const platform::web::WebPageError& error) {
    if (alive.expired() || generation != generation_) co_return;
    reportError(QStringLiteral("page load failed: ") + QString::fromUtf8(error.what()));
  }
}

void GoogleWebMapView::onPageLoaded() {
  logLine("[gmap] page loaded " + config_.key.toStdString());
  if (config_.onProgress) config_.onProgress();
  initGoogleMapCall();
}

void GoogleWebMapView::handlePageMessage(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return;
  const QJsonObject message = document.object();
  const QJsonValue dataValue = message.value(QLatin1String("data"));
  if (!dataValue.isObject()) return;
  const QJsonObject data = dataValue.toObject();
  const QString type = message.value(QLatin1String("type")).toString();
  if (type == QLatin1String("ready")) {
    onReady(data);
  } else if (type == QLatin1String("move") || type == QLatin1String("moveStart")) {
    applyPageCamera(data);
    controller_.bumpCameraMoveRevision();
    controller_.publishCameraOrientation(0, 0);
  } else if (type == QLatin1String("idle")) {
    applyPageCamera(data);
    controller_.bumpHomeMapRevision();
  } else if (type == QLatin1String("click")) {
    handleClick(data);
  } else if (type == QLatin1String("poiTap")) {
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    if (!lat || !lng) return;
    // The page's POI taps carry no name.
    if (const auto& offer = mapEnginesShellPort.get().offerTapPoint) offer(fromPage({*lat, *lng}), {});
  } else if (type == QLatin1String("fanDragStart")) {
    fanDragging_ = true;
  } else if (type == QLatin1String("fanDrag")) {
    applyFanDrag(data, false);
  } else if (type == QLatin1String("fanDragEnd")) {
    applyFanDrag(data, true);
    fanDragging_ = false;
    sendCameraFan();
  } else if (type == QLatin1String("longPress")) {
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    if (!lat || !lng) return;
    if (const auto& longPress = homeMapSurfacePort.get().longPress) longPress(fromPage({*lat, *lng}));
  } else if (type == QLatin1String("markerTap")) {
    const auto found = controller_.markers().find(data.value(QLatin1String("id")).toString().toStdString());
    if (found == controller_.markers().end() || !found->second.onTap) return;
    const auto onTap = found->second.onTap;
    onTap();
  } else if (type == QLatin1String("markerDrag")) {
    const QJsonValue id = data.value(QLatin1String("id"));
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    if (!id.isString() || !lat || !lng) return;
    controller_.markerDragging().setValue(true);
    user_data::HomeMapCameraState& camera = user_data::homeMapCameraState();
    if (id.toString() == QLatin1String("home_map_pin_camera")) camera.cameraPinPoint.setValue(fromPage({*lat, *lng}));
    if (id.toString() == QLatin1String("home_map_pin_scene")) camera.scenePinPoint.setValue(fromPage({*lat, *lng}));
  } else if (type == QLatin1String("markerDragEnd")) {
    controller_.markerDragging().setValue(false);
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    if (!lat || !lng) return;
    const auto found = controller_.markers().find(data.value(QLatin1String("id")).toString().toStdString());
    if (found == controller_.markers().end() || !found->second.onDragEnd) return;
    const auto onDragEnd = found->second.onDragEnd;
    onDragEnd(fromPage({*lat, *lng}));
  } else if (type == QLatin1String("apiLoaded")) {
    logLine("[gmap] Maps API loaded " + config_.key.toStdString());
    if (config_.onProgress) config_.onProgress();
    startStallCheck();
  } else if (type == QLatin1String("error")) {
    const QJsonValue text = data.value(QLatin1String("message"));
    reportError(text.isString() && !text.toString().isEmpty() ? text.toString() : QStringLiteral("unknown"));
  }
}

void GoogleWebMapView::applyPageCamera(const QJsonObject& data) {
  const auto lat = numberOf(data, "lat");
  const auto lng = numberOf(data, "lng");
  const auto zoom = numberOf(data, "zoom");
  if (!lat || !lng || !zoom) return;
  lastCentre_ = fromPage({*lat, *lng});
  lastZoom_ = *zoom;
  controller_.setCameraTarget(lastCentre_);
  controller_.setCameraZoom(lastZoom_);
}

void GoogleWebMapView::applyFanDrag(const QJsonObject& data, bool store) {
  user_data::HomeMapCameraState& camera = user_data::homeMapCameraState();
  if (const auto dir = numberOf(data, "dir")) {
    const double direction = *dir + controller_.cameraOrientation().value().bearing;
    if (store) {
      setCameraDirectionDeg(direction);
    } else {
      camera.cameraDirectionDeg.setValue(direction);
    }
  }
  if (const auto half = numberOf(data, "half")) {
    const double focal =
        focalForFanHalfAngle(*half, sensorAcross(selectedSensor(), camera.cameraPortrait.value()));
    if (store) {
      setCameraFocalMm(focal);
    } else {
      camera.cameraFocalMm.setValue(focal);
    }
  }
}

void GoogleWebMapView::handleClick(const QJsonObject& data) {
  const auto lat = numberOf(data, "lat");
  const auto lng = numberOf(data, "lng");
  if (!lat || !lng) {
    clearTapSelections();
    return;
  }
  const HomeMapSurfacePort& port = homeMapSurfacePort.get();
  if (port.offerTap && port.offerTap(fromPage({*lat, *lng}))) return;
  clearTapSelections();
}

void GoogleWebMapView::clearTapSelections() {
  if (const auto& clear = homeMapSurfacePort.get().clearHomeSelections) clear();
  if (config_.onMapTapEmpty) config_.onMapTapEmpty();
}

void GoogleWebMapView::startStallCheck() { stallTimer_.start(kStallCheckDelay); }

void GoogleWebMapView::onReady(const QJsonObject& data) {
  if (config_.ownKey) {
    if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(kGoogleProviderId, 1);
  }
  applyPageCamera(data);
  ready_ = true;
  stallTimer_.stop();
  controller_.attachMapView(*this, false);
  declareCapabilities();
  if (config_.onReady) config_.onReady();
  forgetSentState();
  platform::runDetached(syncGoogleMarkers());
  platform::runDetached(syncGoogleTileOverlays());
  sendGoogleVectors();
  sendCameraFan();
  sendEphemerisLines();
  followDeviceLocation();
  updateMyLocationDot();
}

void GoogleWebMapView::followDeviceLocation() {
  const common::LocationService& service = common::LocationService::instance();
  if (!ready_ || cameraPlaced_ || !service.hasDevicePosition) return;
  const common::GeoPoint position{service.deviceLatitude, service.deviceLongitude};
  if ((position.latitude == 0 && position.longitude == 0) || followed_ == position) return;
  followed_ = position;
  run(moveToCall(toPage(position)));
}

void GoogleWebMapView::updateMyLocationDot() {
  const common::LocationService& service = common::LocationService::instance();
  const common::GeoPoint position{service.deviceLatitude, service.deviceLongitude};
  const bool wanted = mapPreferences().myLocation.value() && service.hasDevicePosition && !service.permissionDenied &&
                      !(position.latitude == 0 && position.longitude == 0);
  if (!ready_) return;
  if (wanted) {
    if (myLocationShown_ && myLocation_ == position) return;
    myLocationShown_ = true;
    myLocation_ = position;
    run(setMyLocationCall(toPage(position)));
  } else if (myLocationShown_) {
    myLocationShown_ = false;
    myLocation_.reset();
    run(clearMyLocationCall());
  }
}

void GoogleWebMapView::forgetSentState() {
  markerCache_.clear();
  lastTileOverlays_.reset();
  lastPolylines_.reset();
  lastPolygons_.reset();
  lastDayNightPolygons_.reset();
}

void GoogleWebMapView::handleRendererGone() {
  logLine("[gmap] renderer gone " + config_.key.toStdString() + " recoveredOnce=" +
          (recoveryUsed_ ? "true" : "false"));
  ready_ = false;
  fanDragging_ = false;
  stallTimer_.stop();
  forgetSentState();
  myLocationShown_ = false;
  myLocation_.reset();
  unregisterMapSurfaceCapabilities(this);
  controller_.detachMapView(*this);
  if (!recoveryUsed_) {
    recoveryUsed_ = true;
    ++generation_;
    // Not from inside the dying page's own signal.
    QTimer::singleShot(0, this, [this] { createPage(); });
    return;
  }
  reportError(QStringLiteral("Google map WebView terminated."));
}

void GoogleWebMapView::reportError(const QString& message) {
  logLine("[gmap] error: " + message.toStdString());
  if (errorReported_) return;
  errorReported_ = true;
  if (config_.onError) config_.onError(message);
}

QCoro::Task<QVariant> GoogleWebMapView::answerTileRequest(QVariantList arguments) {
  if (arguments.size() < 4) co_return QVariant();
  const std::string id = arguments[0].toString().toStdString();
  const auto found = controller_.tileOverlays().find(id);
  if (found == controller_.tileOverlays().end() || !found->second.provider) co_return QVariant();
  const TileOverlay::Provider provider = found->second.provider;
  try {
    const std::optional<QByteArray> bytes =
        co_await provider(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt());
    if (!bytes || bytes->isEmpty()) co_return QVariant();
    co_return QString::fromLatin1(bytes->toBase64());
  } catch (const std::exception& error) {
    logLine("[gmap] fetchTile " + id + " failed: " + error.what());
  }
  co_return QVariant();
}

void GoogleWebMapView::run(const QString& script) {
  if (!page_ || !ready_) return;
  platform::runDetached([](platform::web::WebPageHost* page, QString text, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const platform::web::WebPageError& error) {
      if (!alive.expired()) logLine(std::string("[gmap] script failed: ") + error.what());
    }
  }(page_.get(), script, alive_));
}

QCoro::Task<> GoogleWebMapView::awaitScript(QString script) {
  if (!page_ || !ready_) co_return;
  try {
    co_await page_->runScript(std::move(script));
  } catch (const platform::web::WebPageError& error) {
    logLine(std::string("[gmap] script failed: ") + error.what());
  }
}

void GoogleWebMapView::initGoogleMapCall() {
  const auto pending = controller_.pendingCamera();
  const common::GeoPoint centre =
      lastCentre_ ? *lastCentre_
                  : (pending ? pending->target : common::initialMapCentre(common::LocationService::instance()));
  const double zoom = lastZoom_ ? *lastZoom_ : (pending ? pending->zoom : 11.0);
  cameraPlaced_ = lastCentre_.has_value() || pending.has_value();
  if (page_) {
    const HomeMapType type = homeMapTypeChoice().value();
    const QString call = map::initGoogleMapCall(
        config_.apiKey, toPage(centre), zoom, googleMapTypeName(type, mapPreferences().satelliteRoads.value()),
        themedGoogleMapStyle(type, mapStandardAppearance().value(), common::currentPalette()));
    platform::runDetached([](platform::web::WebPageHost* page, QString text, std::weak_ptr<bool> alive) -> QCoro::Task<> {
      try {
        co_await page->runScript(std::move(text));
      } catch (const platform::web::WebPageError& error) {
        if (!alive.expired()) logLine(std::string("[gmap] initGoogleMap failed: ") + error.what());
      }
    }(page_.get(), call, alive_));
  }
  datum_ = engineStyleDatum();
}

void GoogleWebMapView::sendMapTypeAndStyle() {
  run(setMapTypeCall(googleMapTypeName(homeMapTypeChoice().value(), mapPreferences().satelliteRoads.value())));
  sendMapStyle();
}

void GoogleWebMapView::sendMapStyle() {
  run(setMapStyleCall(
      themedGoogleMapStyle(homeMapTypeChoice().value(), mapStandardAppearance().value(), common::currentPalette())));
}

void GoogleWebMapView::sendCameraFan() {
  if (fanDragging_ || !ready_) return;
  user_data::HomeMapCameraState& camera = user_data::homeMapCameraState();
  const std::optional<common::GeoPoint> pin = camera.cameraPinPoint.value();
  const auto& orientation = controller_.cameraOrientation().value();
  std::optional<CameraFan> fan;
  if (pin && homeMapLayerFlags().cameraFan.value() && orientation.tilt < 1.0) {
    fan = cameraFanGeometry(camera.cameraDirectionDeg.value(), orientation.bearing, camera.cameraFocalMm.value(),
                            sensorAcross(selectedSensor(), camera.cameraPortrait.value()));
  }
  run(setFanCall(pin ? std::optional(toPage(*pin)) : std::nullopt, camera.cameraDirectionDeg.value(), fan,
                 googleColourText(common::currentPalette().accent)));
}

void GoogleWebMapView::sendEphemerisLines() {
  // The sky-direction overlay publishes no lines for web maps yet.
  run(clearEphemerisLinesCall());
}

void GoogleWebMapView::sendGoogleVectors() {
  if (!ready_) return;
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  std::vector<MapPolygon> dayNight;
  for (const auto& [owner, shapes] : controller_.overlayShapes()) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    for (const MapPolygon& polygon : shapes.polygons) {
      (polygon.id.starts_with("day_night_") ? dayNight : polygons).push_back(polygon);
    }
  }
  const PagePoint page = [this](common::GeoPoint point) { return toPage(point); };
  if (polylines != lastPolylines_ || polygons != lastPolygons_) {
    run(setVectorsCall(googleVectorsJson(polylines, polygons, page)));
    lastPolylines_ = std::move(polylines);
    lastPolygons_ = std::move(polygons);
  }
  if (dayNight != lastDayNightPolygons_) {
    run(setDayNightVectorsCall(googlePolygonsJson(dayNight, page)));
    lastDayNightPolygons_ = std::move(dayNight);
  }
}

void GoogleWebMapView::onBaseStyleChanged() {
  const common::HomeMapTileCoordinateSystem next = engineStyleDatum();
  const bool changed = datum_.has_value() && *datum_ != next;
  datum_ = next;
  if (changed) {
    if (lastCentre_) run(moveToCall(toPage(*lastCentre_)));
    forgetSentState();
    // Still shown: the dot is sent again in the new datum.
    myLocation_.reset();
  }
  platform::runDetached(syncGoogleMarkers());
  sendGoogleVectors();
  sendCameraFan();
  sendEphemerisLines();
  updateMyLocationDot();
}

void GoogleWebMapView::declareCapabilities() {
  if (!ready_) return;
  const auto& style = googleEngineTileSource().value();
  registerMapSurfaceCapabilities(
      this, MapSurfaceCapabilities{
                .mapAvailable = true,
                .appDrawnLocationDot = false,
                .indoorLayer = false,
                .buildingsLayer = false,
                .satelliteRoadLabels = !style || *style == HomeMapStyle::googleSatellite ||
                                       *style == HomeMapStyle::googleOfficialSatellite,
                .rotateGesture = false,
                .tiltGesture = false,
                .standardVariant = !style.has_value(),
                .terrainVariant = false,
            });
}

QCoro::Task<> GoogleWebMapView::syncGoogleMarkers() {
  if (markerSyncRunning_) {
    markerSyncPending_ = true;
    co_return;
  }
  const std::weak_ptr<bool> alive = alive_;
  markerSyncRunning_ = true;
  do {
    markerSyncPending_ = false;
    if (!ready_) break;
    const std::map<std::string, MapMarker> markers = controller_.markers();
    for (auto it = markerCache_.begin(); it != markerCache_.end();) {
      if (markers.contains(it->first)) {
        ++it;
        continue;
      }
      const std::string id = it->first;
      it = markerCache_.erase(it);
      co_await awaitScript(removeGoogleMarkerCall(id));
      if (alive.expired()) co_return;
    }
    for (const auto& [id, marker] : markers) {
      const common::GeoPoint point = toPage(marker.position);
      const std::size_t fingerprint = markerFingerprint(marker);
      const auto cached = markerCache_.find(id);
      if (cached != markerCache_.end() && cached->second.fingerprint == fingerprint) {
        if (cached->second.point == point) continue;
        cached->second.point = point;
        co_await awaitScript(moveGoogleMarkerCall(id, point));
      } else {
        markerCache_[id] = {point, fingerprint};
        const bool own = !marker.bitmap.empty();
        const QByteArray png = own ? QByteArray::fromStdString(marker.secondBitmap.value_or(marker.bitmap))
                                   : renderMarkerIconPng();
        const double width = own ? (marker.width > 0 ? marker.width : 40) : kMarkerIconWidth;
        const double height = own ? (marker.height > 0 ? marker.height : 40) : kMarkerIconHeight;
        MapMarker sent = marker;
        if (!own) {
          sent.anchorX = 0.5;
          sent.anchorY = 1.0;
        }
        co_await awaitScript(addGoogleMarkerCall(
            sent, point, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()), width,
            height));
      }
      if (alive.expired()) co_return;
    }
  } while (markerSyncPending_ && ready_);
  markerSyncRunning_ = false;
}

QCoro::Task<> GoogleWebMapView::syncGoogleTileOverlays() {
  if (!ready_) co_return;
  std::string signature;
  for (const auto& [id, overlay] : controller_.tileOverlays()) {
    signature += id + '\n' + overlay.urlTemplate.value_or("") + '\n' + std::to_string(overlay.opacity) + '\n' +
                 std::to_string(overlay.zIndex) + '\n';
  }
  if (signature == lastTileOverlays_) co_return;
  lastTileOverlays_ = signature;
  const std::weak_ptr<bool> alive = alive_;
  const std::map<std::string, TileOverlay> overlays = controller_.tileOverlays();
  co_await awaitScript(QStringLiteral("clearTileOverlays()"));
  for (const auto& [id, overlay] : overlays) {
    if (alive.expired()) co_return;
    const QString quotedId = common::quoteJsString(QString::fromStdString(id));
    const QString opacity = googleNumber(std::clamp(overlay.opacity, 0.0, 1.0));
    if (overlay.urlTemplate) {
      co_await awaitScript(QStringLiteral("addTileOverlay(") + quotedId + QStringLiteral(", ") +
                           common::quoteJsString(QString::fromStdString(*overlay.urlTemplate)) +
                           QStringLiteral(", ") + QString::number(overlay.tileSize) + QStringLiteral(", ") + opacity +
                           QStringLiteral(", ") + QString::number(overlay.zIndex) + QStringLiteral(")"));
    } else {
      co_await awaitScript(QStringLiteral("addFetchTileOverlay(") + quotedId + QStringLiteral(", ") + opacity +
                           QStringLiteral(", ") + QString::number(overlay.zIndex) + QStringLiteral(")"));
    }
  }
}

void GoogleWebMapView::moveCamera(const HomeMapController::CameraMove& move) {
  if (move.target) cameraPlaced_ = true;
  const std::optional<common::GeoPoint> target = move.target ? std::optional(toPage(*move.target)) : std::nullopt;
  run(QStringLiteral("moveTo(%1, %2, %3)")
          .arg(target ? googleNumber(target->latitude) : QStringLiteral("null"),
               target ? googleNumber(target->longitude) : QStringLiteral("null"),
               move.zoom ? googleNumber(*move.zoom) : QStringLiteral("null")));
}

QCoro::Task<std::optional<common::PlanePoint>> GoogleWebMapView::screenPointForLatLng(common::GeoPoint point) {
  if (!page_ || !ready_) co_return std::nullopt;
  const common::GeoPoint page = toPage(point);
  QVariant answer;
  try {
    answer = co_await page_->runScript(QStringLiteral("latLngToScreen(%1, %2)")
                                           .arg(googleNumber(page.latitude), googleNumber(page.longitude)));
  } catch (const platform::web::WebPageError&) {
    co_return std::nullopt;
  }
  const std::optional<common::PlanePoint> onPage = pagePointOfAnswer(answer.toString());
  if (!onPage) co_return std::nullopt;
  const QPoint global =
      mapToGlobal(QPoint(static_cast<int>(std::lround(onPage->x)), static_cast<int>(std::lround(onPage->y))));
  co_return common::PlanePoint{static_cast<double>(global.x()), static_cast<double>(global.y())};
}

}  // namespace orvane::map
