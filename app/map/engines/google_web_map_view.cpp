/*
 * Shows a Google map in an embedded web page and keeps it in step with the home map. The
 * constructor leaves page creation to the event loop; the loaded page gets the init call, and its
 * "ready" message attaches a home-map view and sends markers, overlays, shapes, fan and location
 * dot. From then on, listeners push state changes out as script calls, while page messages come
 * back through one handler that updates the shared camera and pins. What was last sent is
 * remembered to skip repeats, so that memory must be cleared when the page loses its content or
 * the datum changes.
 */
#include "map/engines/google_web_map_view.h"

#include <QColor>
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
#include "map/engines/core/marker_send.h"
#include "map/engines/core/page_message.h"
#include "map/engines/core/page_script.h"
#include "map/engines/default_pin_image.h"
#include "map/engines/google_map_calls.h"
#include "map/engines/map_page_navigation.h"
#include "map/engines/ports.h"
#include "map/engines/themed_google_map_style.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/pins/camera_pin_setters.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/listenable.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

using platform::logLine;

constexpr const char* kPagePath = ":/googlemap/googlemap.html";
constexpr const char* kPageBaseUrl = "http://localhost/";
constexpr const char* kLiveWebViewName = "map_googleweb";
constexpr const char* kGoogleProviderId = "google_maps_js";
// Used for both the widget and the page background, so the area keeps one colour while the page is
// still loading.
const QColor kBackground(229, 227, 223);
constexpr common::GeoPoint kKeyCheckCentre{37.4219999, -122.0840575};

// window.Orvane for the page: every message goes to the "Orvane" handler.
constexpr const char* kBridgeScript = R"((function () {
  window.Orvane = { postMessage: function (message) { window.orvaneHost.callHandler('Orvane', message); } };
})();)";

// What the stall check asks of a page that loaded the API but is not ready.
constexpr const char* kStallDiagnostics = R"((function () {
  var el = document.getElementById('map');
  return JSON.stringify({
    win: [window.innerWidth, window.innerHeight],
    map: el ? [el.clientWidth, el.clientHeight] : null,
    vis: document.visibilityState,
    hasMap: typeof mapInstance !== 'undefined' && !!mapInstance,
    tiles: el ? el.querySelectorAll('img').length : 0
  });
})())";

// Only compared, never dereferenced. It tells a leaving view whether a newer one has already taken
// over the active flags.
GoogleWebMapView* activeGoogleWebMap = nullptr;

std::string levelText(platform::web::WebConsoleLevel level) {
  switch (level) {
    case platform::web::WebConsoleLevel::info:
      return "info";
    case platform::web::WebConsoleLevel::warning:
      return "warning";
    case platform::web::WebConsoleLevel::error:
      return "error";
  }
  // Reached only by a value outside the enum; such a message is logged as info.
  return "info";
}

// With no tile style chosen the page works in WGS-84; otherwise the chosen style decides. The
// answer is read afresh on each call, so it can change between two calls.
common::HomeMapTileCoordinateSystem engineStyleDatum() {
  const auto& style = googleEngineTileSource().value();
  return style ? tileDatum(*style) : common::HomeMapTileCoordinateSystem::wgs;
}

common::CameraSensor selectedSensor() {
  return common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
}

// The sensor side that lies across the picture: a 36 x 24 mm sensor gives 36 in landscape and 24
// in portrait. Drawing the fan and reading a fan drag both use it, so focal length and angle are
// converted with the same side.
double sensorAcross(const common::CameraSensor& sensor, bool portrait) {
  return portrait ? sensor.heightMm : sensor.widthMm;
}

}  // namespace

platform::ValueNotifier<bool>& googleWebMapActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

QString googleWebMapPageText() { return mapPageResourceText(QString::fromLatin1(kPagePath)); }

GoogleWebMapView::GoogleWebMapView(GoogleWebMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller), page_(*this, "[gmap]") {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QPalette backdrop = palette();
  backdrop.setColor(QPalette::Window, kBackground);
  setPalette(backdrop);
  setAutoFillBackground(true);
  stallTimer_.setSingleShot(true);
  connect(&stallTimer_, &QTimer::timeout, this, [this] {
    // A page that became ready in the meantime, or one that no longer exists, leaves nothing to
    // diagnose.
    if (page_.ready() || !page_.host()) return;
    // The view may be destroyed while the script runs. The token is tested after the await, on
    // success and on failure, so a late answer is not logged for a dead view.
    const std::weak_ptr<bool> alive = page_.aliveToken();
    // Page and token are passed as parameters because a coroutine copies its parameters into its
    // own frame. Captures would live in the temporary lambda object, which is gone before the
    // script answers.
    platform::runDetached([](platform::web::WebPageHost* page, std::weak_ptr<bool> alive) -> QCoro::Task<> {
      try {
        const QVariant result = co_await page->runScript(QString::fromLatin1(kStallDiagnostics));
        if (!alive.expired()) logLine("[gmap] not ready 5s after API: " + result.toString().toStdString());
      } catch (const std::exception& error) {
        if (!alive.expired()) logLine(std::string("[gmap] stall diagnostics failed: ") + error.what());
      }
    }(page_.host(), alive));
  });

  logLine("[gmap] mount " + config_.key.toStdString() + (config_.checkOnly ? " (key check)" : ""));
  if (!config_.checkOnly) joinHomeMap();

  // Errors are reported from the event loop, after the surface has kept the view.
  QTimer::singleShot(0, this, [this] {
    // The key is tested before the engine, so a view lacking both reports the missing key. Using
    // this view as the timer's context cancels the call if the view is destroyed first.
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
  logLine("[gmap] dispose " + config_.key.toStdString() + " ready=" + (page_.ready() ? "true" : "false"));
  stallTimer_.stop();
  // A key check never joined, so it must not leave either: leaving would lower the live-view flag
  // that belongs to the home map's own view.
  if (!config_.checkOnly) leaveHomeMap();
  page_.drop();
}

void GoogleWebMapView::joinHomeMap() {
  const MapEnginesShellPort& shell = mapEnginesShellPort.get();
  if (shell.setLiveWebView) shell.setLiveWebView(kLiveWebViewName, true);

  MapPreferences& preferences = mapPreferences();
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  // Keeps every handle in listeners_, so that leaveHomeMap can end all subscriptions with one
  // clear().
  const auto listen = [this](platform::Listenable& source, std::function<void()> action) {
    listeners_.push_back(source.addListener(std::move(action)));
  };
  listen(homeMapTypeChoice(), [this] { sendMapTypeAndStyle(); });
  listen(preferences.satelliteRoads, [this] { sendMapTypeAndStyle(); });
  listen(googleEngineTileSource(), [this] { onBaseStyleChanged(); });
  listen(googleEngineTileSource(), [this] { declareCapabilities(); });
  // Both the map style and the fan's accent colour are taken from the current palette.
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
  // The controller does not say what changed, so all three syncs start. Each compares with what
  // was last sent and makes calls only for real differences.
  listen(controller_, [this] {
    platform::runDetached(requestMarkerSync());
    platform::runDetached(syncTileOverlays());
    sendGoogleVectors();
  });
  // These are inputs of sendCameraFan; the orientation, the palette and the tile style are
  // listened to separately. A new input needs a listener as well, or the drawn fan goes stale.
  for (platform::Listenable* source :
       std::initializer_list<platform::Listenable*>{&camera.cameraPinPoint, &camera.cameraDirectionDeg,
                                                    &camera.cameraFocalMm, &camera.cameraPortrait,
                                                    &common::selectedCameraNotifier(), &homeMapLayerFlags().cameraFan}) {
    listen(*source, [this] { sendCameraFan(); });
  }
  listeners_.push_back(controller_.camera().cameraOrientationChanges().addListener([this] { sendCameraFan(); }));
  listen(ephemerisLinesNotifier(), [this] { sendEphemerisLines(); });
  dome_ = std::make_unique<EphemerisDomeOverlay>(nullptr, SkyLayerMap{{}, {}, {}, this, nullptr}, controller_);

  // The view can be destroyed before the frame ends; the QPointer is then null and the flags stay
  // untouched.
  const QPointer<GoogleWebMapView> self(this);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (!self) return;
    activeGoogleWebMap = self;
    googleWebMapActive().setValue(true);
    self->controller_.camera().webMapViewActive().setValue(true);
  });
  frames.scheduleFrame();
}

void GoogleWebMapView::leaveHomeMap() {
  // Listeners go first, so nothing that changes during the rest of the teardown calls back into
  // this view.
  listeners_.clear();
  dome_.reset();
  if (const auto& live = mapEnginesShellPort.get().setLiveWebView) live(kLiveWebViewName, false);
  unregisterMapSurfaceCapabilities(this);
  controller_.camera().detachMapView(*this);
  // After the next frame, and only while no later view took the place.
  GoogleWebMapView* self = this;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  HomeMapController* controller = &controller_;
  // The view is gone when this runs, so self serves only as an address to compare and the
  // controller is captured separately. If a new view B registered before old view A's callback
  // runs, the active pointer is B, A returns here, and the flags stay true for B.
  frames.addPostFrameCallback([self, controller] {
    if (activeGoogleWebMap != self) return;
    activeGoogleWebMap = nullptr;
    googleWebMapActive().setValue(false);
    controller->camera().webMapViewActive().setValue(false);
  });
  frames.scheduleFrame();
}

// The application keeps WGS-84 throughout; points are shifted only here and in fromPage, at the
// border to the page. Every point sent or received has to pass through one of the two, or it lands
// offset on a GCJ-02 style.
common::GeoPoint GoogleWebMapView::toPage(common::GeoPoint point) const {
  return engineStyleDatum() == common::HomeMapTileCoordinateSystem::gcj ? common::wgs84ToGcj02(point) : point;
}

common::GeoPoint GoogleWebMapView::fromPage(common::GeoPoint point) const {
  return engineStyleDatum() == common::HomeMapTileCoordinateSystem::gcj ? common::gcj02ToWgs84(point) : point;
}

// Runs for the first page and again for the one that replaces a lost renderer. Scripts, handlers
// and hooks are all installed before loadPage starts, so the page finds them when it loads.
void GoogleWebMapView::createPage() {
  // Captured by the load hook: a load that finishes after the generation has moved on belongs to
  // an older page and must not start the map.
  const int generation = page_.generation();
  platform::web::WebPageHost& page = page_.create();
  layout()->addWidget(page.view());
  logLine("[gmap] webview created " + config_.key.toStdString());
  page.setBackgroundColor(kBackground);
  page.setMediaPlaybackRequiresUserGesture(false);
  page.addUserScript(QString::fromLatin1(kBridgeScript));
  // Quoting turns the host into a JavaScript string literal, so quotes or backslashes in it cannot
  // break the script.
  page.addUserScript(QStringLiteral("window.orvaneScriptHost = ") + common::quoteJsString(config_.scriptHost) +
                     QStringLiteral(";"));
  page_.addMessageHandler([this](const QString& message) { handlePageMessage(message); });
  page_.addScriptHandler(QStringLiteral("fetchTile"), [this](QVariantList arguments) -> QCoro::Task<QVariant> {
    co_return co_await serveFetchTile(std::move(arguments));
  });
  page.setHooks({
      .onLoadFinished = [this, generation](bool ok) {
        if (generation == page_.generation() && ok) onPageLoaded();
      },
      .onConsoleMessage = [this](const platform::web::WebConsoleMessage& message) {
        logLine("[gmap] console " + levelText(message.level) + ": " + message.message.toStdString());
        // Picks the error class out of a console line: "error: InvalidKeyMapError" yields
        // "InvalidKeyMapError". At least one letter must precede "MapError", so the bare word does
        // not match. Other console errors are only logged.
        static const QRegularExpression mapError(QStringLiteral("\\b([A-Za-z]+MapError)\\b"));
        const QRegularExpressionMatch match = mapError.match(message.message);
        if (match.hasMatch()) reportError(match.captured(1));
      },
      .onLoadError = [](const QUrl& url, int /*code*/, const QString& description) {
        logLine("[gmap] load error " + url.toDisplayString().toStdString() + ": " + description.toStdString());
      },
      .onHttpError = {},
      .navigationPolicy = googlePageNavigationPolicy,
      .onRendererGone = [this](const std::optional<QString>&) { handleRendererGone(); },
  });
  page.view()->show();
  platform::runDetached(loadPage());
}

QCoro::Task<> GoogleWebMapView::loadPage() {
  const QString html = googleWebMapPageText();
  if (html.isEmpty()) {
    reportError(QStringLiteral("the map page is missing from the application"));
    co_return;
  }
  co_await page_.loadHtml(html, QUrl(QString::fromLatin1(kPageBaseUrl)), [this](const std::string& why) {
    reportError(QStringLiteral("page load failed: ") + QString::fromStdString(why));
  });
}

void GoogleWebMapView::onPageLoaded() {
  logLine("[gmap] page loaded " + config_.key.toStdString());
  if (config_.onProgress) config_.onProgress();
  initGoogleMapCall();
}

void GoogleWebMapView::handlePageMessage(const QString& text) {
  const std::optional<PageMessage> message = page_.readMessage(text, "Google map page");
  if (!message) return;
  const std::string& type = message->type;
  const nlohmann::json& data = message->data;
  // A key check needs only the load's progress and its outcome; camera,
  // taps and drags belong to the home map.
  if (config_.checkOnly && type != "ready" && type != "apiLoaded" && type != "error") return;
  if (type == "ready") {
    onReady(data);
  } else if (type == "move" || type == "moveStart") {
    // While the map moves only the camera-move revision rises; the home-map revision waits for
    // "idle", so work tied to it runs once per movement. Orientation is published as 0, 0 because
    // this view offers neither rotation nor tilt.
    applyPageCamera(data);
    controller_.camera().bumpCameraMoveRevision();
    controller_.camera().publishCameraOrientation(0, 0);
  } else if (type == "idle") {
    applyPageCamera(data);
    controller_.camera().bumpHomeMapRevision();
  } else if (type == "click") {
    handleClick(data);
  } else if (type == "poiTap") {
    const auto point = pageLatLng(data);
    if (!point) return;
    // The page's POI taps carry no name.
    if (const auto& offer = mapEnginesShellPort.get().offerTapPoint) offer(fromPage(*point), {});
  } else if (type == "fanDragStart") {
    // While this is set sendCameraFan returns at once. Otherwise each value written by
    // applyFanDrag would come back through the listeners and redraw the fan that the user is
    // dragging.
    fanDragging_ = true;
    fanDragActive().setValue(true);
  } else if (type == "fanDrag") {
    applyFanDrag(data, false);
  } else if (type == "fanDragEnd") {
    // The order matters: the final values are stored while sending is still held back, then the
    // flag drops, and only then can sendCameraFan send the settled fan once.
    applyFanDrag(data, true);
    fanDragging_ = false;
    fanDragActive().setValue(false);
    sendCameraFan();
  } else if (type == "longPress") {
    const auto point = pageLatLng(data);
    if (!point) return;
    if (const auto& longPress = homeMapSurfacePort.get().longPress) longPress(fromPage(*point));
  } else if (type == "markerTap") {
    const auto found = controller_.items().markers().find(pageText(data, "id").value_or(""));
    if (found == controller_.items().markers().end() || !found->second.onTap) return;
    // Called through a copy, because the handler may change the markers and so destroy the
    // function object that is running. The same holds for onDragEnd below.
    const auto onTap = found->second.onTap;
    onTap();
  } else if (type == "markerDrag") {
    const auto id = pageText(data, "id");
    const auto point = pageLatLng(data);
    if (!id || !point) return;
    controller_.drag().markerDragging().setValue(true);
    map::HomeMapCameraState& camera = map::homeMapCameraState();
    // Only the camera and scene pins follow the drag live. Any other marker reports its new place
    // through onDragEnd, on release.
    if (*id == "home_map_pin_camera") camera.cameraPinPoint.setValue(fromPage(*point));
    if (*id == "home_map_pin_scene") camera.scenePinPoint.setValue(fromPage(*point));
  } else if (type == "markerDragEnd") {
    // Lowered before any check, so a release message without a usable point or a known marker
    // still ends the drag.
    controller_.drag().markerDragging().setValue(false);
    const auto point = pageLatLng(data);
    if (!point) return;
    const auto found = controller_.items().markers().find(pageText(data, "id").value_or(""));
    if (found == controller_.items().markers().end() || !found->second.onDragEnd) return;
    const auto onDragEnd = found->second.onDragEnd;
    onDragEnd(fromPage(*point));
  } else if (type == "apiLoaded") {
    logLine("[gmap] Maps API loaded " + config_.key.toStdString());
    if (config_.onProgress) config_.onProgress();
    startStallCheck();
  } else if (type == "error") {
    const std::string text = pageText(data, "message").value_or("");
    reportError(text.empty() ? QStringLiteral("unknown") : QString::fromStdString(text));
  }
}

// A message lacking the point or the zoom is dropped whole. Nothing else writes lastCentre_ and
// lastZoom_, so they are either both set or both empty.
void GoogleWebMapView::applyPageCamera(const nlohmann::json& data) {
  const auto point = pageLatLng(data);
  const auto zoom = pageNumber(data, "zoom");
  if (!point || !zoom) return;
  lastCentre_ = fromPage(*point);
  lastZoom_ = *zoom;
  controller_.camera().setCameraTarget(lastCentre_);
  controller_.camera().setCameraZoom(lastZoom_);
}

// Live drag values go straight into the notifiers; the last ones, with store set, go through the
// setters instead. Direction and half angle are handled independently, so a message may carry
// either one alone.
void GoogleWebMapView::applyFanDrag(const nlohmann::json& data, bool store) {
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  if (const auto dir = pageNumber(data, "dir")) {
    // The page's angle is relative to the map's bearing: a dir of 80 at bearing 15 becomes a
    // direction of 95.
    const double direction = *dir + controller_.camera().cameraOrientation().value().bearing;
    if (store) {
      setCameraDirectionDeg(direction);
    } else {
      camera.cameraDirectionDeg.setValue(direction);
    }
  }
  if (const auto half = pageNumber(data, "half")) {
    const double focal =
        focalForFanHalfAngle(*half, sensorAcross(selectedSensor(), camera.cameraPortrait.value()));
    if (store) {
      setCameraFocalMm(focal);
    } else {
      camera.cameraFocalMm.setValue(focal);
    }
  }
}

// A tap that offerTap accepts leaves the selections alone. One that nobody takes, or that has no
// readable point, clears them.
void GoogleWebMapView::handleClick(const nlohmann::json& data) {
  const auto point = pageLatLng(data);
  if (!point) {
    clearTapSelections();
    return;
  }
  const HomeMapSurfacePort& port = homeMapSurfacePort.get();
  if (port.offerTap && port.offerTap(fromPage(*point))) return;
  clearTapSelections();
}

void GoogleWebMapView::clearTapSelections() {
  if (const auto& clear = homeMapSurfacePort.get().clearHomeSelections) clear();
  if (config_.onMapTapEmpty) config_.onMapTapEmpty();
}

// Starting a running timer restarts it, so a repeated "apiLoaded" counts the full delay again.
void GoogleWebMapView::startStallCheck() { stallTimer_.start(config_.stallCheckDelay); }

void GoogleWebMapView::onReady(const nlohmann::json& data) {
  // A key check ends here, before usage is recorded or anything of the home map is touched.
  if (config_.checkOnly) {
    page_.setReady(true);
    stallTimer_.stop();
    if (config_.onReady) config_.onReady();
    return;
  }
  if (config_.ownKey) {
    if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(kGoogleProviderId, 1);
  }
  // Comes before attachMapView, so cameraTarget() and cameraZoom() can already answer when the
  // controller receives the view.
  applyPageCamera(data);
  // Must precede the sends below: shapes, fan, location and capabilities all return early while
  // the page is not ready.
  page_.setReady(true);
  stallTimer_.stop();
  controller_.camera().attachMapView(*this);
  declareCapabilities();
  if (config_.onReady) config_.onReady();
  // A fresh page holds nothing. Records left from an earlier page would make the following syncs
  // skip content that this one has never received.
  forgetSentState();
  platform::runDetached(requestMarkerSync());
  platform::runDetached(syncTileOverlays());
  sendGoogleVectors();
  sendCameraFan();
  sendEphemerisLines();
  followDeviceLocation();
  updateMyLocationDot();
}

// Moves the map to the device until the application has placed the camera. A position of exactly
// 0, 0 counts as no fix. The last followed position is remembered because the service also
// notifies for other reasons, and a repeat would pull the map back after the user has panned away.
void GoogleWebMapView::followDeviceLocation() {
  const common::LocationService& service = common::LocationService::instance();
  if (!page_.ready() || cameraPlaced_ || !service.hasDevicePosition) return;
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
  if (!page_.ready()) return;
  if (wanted) {
    // The test needs both parts: after a datum change the dot is still shown but its position is
    // forgotten, so the same position is sent again.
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

// An empty optional differs from an empty list. After this call the next send therefore goes out
// even with nothing to draw, where an empty list compared with an empty list would be skipped.
void GoogleWebMapView::forgetSentState() {
  sentMarkers_.clear();
  lastTileOverlays_.reset();
  lastPolylines_.reset();
  lastPolygons_.reset();
  lastDayNightPolygons_.reset();
}

void GoogleWebMapView::handleRendererGone() {
  logLine("[gmap] renderer gone " + config_.key.toStdString() + " recoveredOnce=" +
          (page_.recoveryUsed() ? "true" : "false"));
  // Stops further sends before anything else is undone. lastCentre_ and lastZoom_ are kept on
  // purpose, so a replacement page opens where the lost one was.
  page_.setReady(false);
  // A drag cut off by the renderer's end must not leave the flag raised.
  if (fanDragging_) fanDragActive().setValue(false);
  fanDragging_ = false;
  stallTimer_.stop();
  forgetSentState();
  // The dot vanished with the page, so both fields are reset and onReady draws it anew.
  myLocationShown_ = false;
  myLocation_.reset();
  unregisterMapSurfaceCapabilities(this);
  controller_.camera().detachMapView(*this);
  if (page_.rendererGone([this] { createPage(); },
                         [this] { reportError(QStringLiteral("Google map WebView terminated.")); })) {
    // Moves the generation on, so a late load event of the lost page no longer matches and is
    // ignored.
    page_.advanceGeneration();
  }
}

// Every error is logged, but only the first in the view's life reaches onError. One failure can
// arrive twice, from the console and as an "error" message.
void GoogleWebMapView::reportError(const QString& message) {
  logLine("[gmap] error: " + message.toStdString());
  if (errorReported_) return;
  errorReported_ = true;
  if (config_.onError) config_.onError(message);
}

// Too few arguments, an unknown overlay, no bytes and a thrown exception all answer with an empty
// value, so the page's request is always completed.
QCoro::Task<QVariant> GoogleWebMapView::serveFetchTile(QVariantList arguments) {
  if (arguments.size() < 4) co_return QVariant();
  const std::string id = arguments[0].toString().toStdString();
  const auto found = controller_.items().tileOverlays().find(id);
  if (found == controller_.items().tileOverlays().end() || !found->second.provider) co_return QVariant();
  // Copied because the overlay may be removed from the controller while the provider is awaited.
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

void GoogleWebMapView::initGoogleMapCall() {
  // A key check opens at a fixed place and reads nothing of the home map.
  const auto pending = config_.checkOnly ? std::nullopt : controller_.camera().pendingCamera();
  // A key check takes its fixed centre. Otherwise the last known centre wins, then a pending
  // camera, then the start centre. The zoom follows the same order and ends at 11; a key check has
  // no last zoom, so it opens at 11 too.
  const common::GeoPoint centre =
      config_.checkOnly ? kKeyCheckCentre
      : lastCentre_     ? *lastCentre_
                        : (pending ? pending->target : common::initialMapCentre(common::LocationService::instance()));
  const double zoom = lastZoom_ ? *lastZoom_ : (pending ? pending->zoom : 11.0);
  // A restored or requested camera counts as placed, which keeps followDeviceLocation from moving
  // the map away from it.
  cameraPlaced_ = lastCentre_.has_value() || pending.has_value();
  if (page_.host()) {
    const HomeMapType type = homeMapTypeChoice().value();
    const QString call = map::initGoogleMapCall(
        config_.apiKey, toPage(centre), zoom, googleMapTypeName(type, mapPreferences().satelliteRoads.value()),
        themedGoogleMapStyle(type, mapStandardAppearance().value(), common::currentPalette()));
    // Uses runNow because the page only reports ready after this call; run() sends only while
    // ready, so the map would never start.
    page_.runNow(call, "initGoogleMap");
  }
  // Records the datum the map was opened in, for onBaseStyleChanged to compare with.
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
  if (fanDragging_ || !page_.ready()) return;
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  const std::optional<common::GeoPoint> pin = camera.cameraPinPoint.value();
  const auto& orientation = controller_.camera().cameraOrientation().value();
  std::optional<CameraFan> fan;
  // Without a pin, with the layer off, or from a tilt of 1.0 upwards, the fan stays empty. The
  // call below is made all the same, so the page learns that there is none.
  if (pin && homeMapLayerFlags().cameraFan.value() && orientation.tilt < 1.0) {
    fan = cameraFanGeometry(camera.cameraDirectionDeg.value(), orientation.bearing, camera.cameraFocalMm.value(),
                            sensorAcross(selectedSensor(), camera.cameraPortrait.value()));
  }
  run(setFanCall(pin ? std::optional(toPage(*pin)) : std::nullopt, camera.cameraDirectionDeg.value(), fan,
                 googleColourText(common::currentPalette().accent)));
}

void GoogleWebMapView::sendEphemerisLines() {
  run(QString::fromStdString(ephemerisLinesScript(ephemerisLinesNotifier().value())));
}

void GoogleWebMapView::sendGoogleVectors() {
  if (!page_.ready()) return;
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  std::vector<MapPolygon> dayNight;
  // Polygons whose id starts with "day_night_" go into a group of their own with its own call.
  // When only they change, the other shapes are not sent again, and the reverse.
  for (const auto& [owner, shapes] : controller_.items().overlayShapes()) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    for (const MapPolygon& polygon : shapes.polygons) {
      (polygon.id.starts_with("day_night_") ? dayNight : polygons).push_back(polygon);
    }
  }
  const PagePoint page = [this](common::GeoPoint point) { return toPage(point); };
  // The lists are compared in WGS-84, before conversion. A datum change alone is therefore
  // invisible here, and forgetSentState has to force the resend.
  if (polylines != lastPolylines_ || polygons != lastPolygons_) {
    // The lists are moved into the memory only after the JSON has been built from them.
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
  // Before the map is first opened there is no datum to compare with, so the first style is not a
  // change. A switch between two styles of the same datum is none either.
  const bool changed = datum_.has_value() && *datum_ != next;
  datum_ = next;
  if (changed) {
    // lastCentre_ is in WGS-84, so converting it again gives the same place in the new datum and
    // the view does not jump by the offset.
    if (lastCentre_) run(moveToCall(toPage(*lastCentre_)));
    forgetSentState();
    // Still shown: the dot is sent again in the new datum.
    myLocation_.reset();
  }
  platform::runDetached(requestMarkerSync());
  sendGoogleVectors();
  sendCameraFan();
  sendEphemerisLines();
  updateMyLocationDot();
}

// Called when the page gets ready and again when the tile style changes. With no tile style both
// road labels and the standard variant are offered; with a satellite style only the labels; with
// any other style neither.
void GoogleWebMapView::declareCapabilities() {
  if (!page_.ready()) return;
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

QCoro::Task<> GoogleWebMapView::requestMarkerSync() {
  return page_.requestMarkerSync([this] { return syncMarkers(); });
}

QCoro::Task<> GoogleWebMapView::syncMarkers() {
  const std::weak_ptr<bool> alive = page_.aliveToken();
  // The ids are copied first because the loop below erases entries and awaits calls, either of
  // which could invalidate an iterator over sentMarkers_.
  std::vector<std::string> sentIds;
  for (const auto& [id, sent] : sentMarkers_) sentIds.push_back(id);
  for (const std::string& id : sentIds) {
    if (controller_.items().markers().contains(id)) continue;
    sentMarkers_.erase(id);
    co_await page_.runAwaited(removeGoogleMarkerCall(id));
    // During the await the view may have been destroyed; no member may be touched until the token
    // has been checked.
    if (alive.expired()) co_return;
  }
  // A copy: the map may change while a call is awaited.
  const HomeMapItems::Markers markers = controller_.items().markers();
  for (const auto& [id, marker] : markers) {
    const common::GeoPoint point = toPage(marker.position);
    const std::uint64_t signature = markerSignature(marker);
    const auto sent = sentMarkers_.find(id);
    // Three outcomes for a marker recorded at (48.0, 2.0): same signature and same point, nothing
    // is sent; same signature but now (48.1, 2.0), a move call; a different or missing signature,
    // the whole marker with its picture.
    if (sent != sentMarkers_.end() && sent->second.signature == signature) {
      if (sent->second.position.latitude == point.latitude && sent->second.position.longitude == point.longitude) {
        continue;
      }
      sent->second.position = point;
      co_await page_.runAwaited(moveGoogleMarkerCall(id, point));
    } else {
      const std::string& own = markerPicture(marker);
      // A marker without a picture of its own gets the default pin in its hue.
      const QByteArray png = own.empty() ? defaultPinImage(marker.hue) : QByteArray::fromStdString(own);
      // Recorded before the await, since the view may no longer exist afterwards.
      sentMarkers_[id] = {point, signature};
      QString call =
          addGoogleMarkerCall(marker, point, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
      co_await page_.runAwaited(std::move(call));
    }
    if (alive.expired()) co_return;
  }
}

QCoro::Task<> GoogleWebMapView::syncTileOverlays() {
  if (!page_.ready()) co_return;
  try {
    co_await sendTileOverlays();
  } catch (const platform::web::WebPageError& error) {
    // Sent again whole on the next change or ready.
    lastTileOverlays_.reset();
    logLine(std::string("[gmap] tile overlay call failed: ") + error.what());
  }
}

QCoro::Task<> GoogleWebMapView::sendTileOverlays() {
  // The controller notifies for markers and shapes too; the overlays are
  // sent again only when they changed.
  std::string signature;
  for (const auto& [id, overlay] : controller_.items().tileOverlays()) {
    // Holds the values that are passed to the page. The tile provider is not among them:
    // serveFetchTile looks it up by id for each tile, so a replaced provider takes effect without
    // a resend.
    signature += id + '\n' + overlay.urlTemplate.value_or("") + '\n' + std::to_string(overlay.maxNativeZoom) + '\n' +
                 std::to_string(overlay.opacity) + '\n' + std::to_string(overlay.zIndex) + '\n';
  }
  // After a reset the optional is empty and differs even from the empty signature of no overlays,
  // so clearTileOverlays() still goes out once.
  if (signature == lastTileOverlays_) co_return;
  lastTileOverlays_ = signature;
  const std::weak_ptr<bool> alive = page_.aliveToken();
  // Copied because the controller's overlays may change during the awaits below.
  const auto overlays = controller_.items().tileOverlays();
  co_await page_.runAwaited(QStringLiteral("clearTileOverlays()"));
  for (const auto& [id, overlay] : overlays) {
    if (alive.expired()) co_return;
    // An overlay with a URL template is given to the page with its address and zoom limit. One
    // without is served by the application, through the page's "fetchTile" calls to
    // serveFetchTile.
    QString call = overlay.urlTemplate
                       ? addTileOverlayCall(id, *overlay.urlTemplate, overlay.maxNativeZoom, overlay.opacity,
                                            overlay.zIndex)
                       : addFetchTileOverlayCall(id, overlay.opacity, overlay.zIndex);
    co_await page_.runAwaited(std::move(call));
  }
}

void GoogleWebMapView::moveCamera(const HomeMapCamera::CameraMove& move) {
  if (!page_.ready()) return;
  // A move without a target changes the zoom at most. It does not count as placing the camera, so
  // the device position can still be followed.
  if (!move.target) {
    if (move.zoom) run(setGoogleZoomCall(*move.zoom));
    return;
  }
  cameraPlaced_ = true;
  appMoved_ = true;
  run(googleCameraCall(toPage(*move.target), move.zoom, move.animate));
}

bool GoogleWebMapView::setZoomAround(double zoom, std::optional<common::GeoPoint> focus, bool animate) {
  // False tells the caller that nothing was sent. Infinite and NaN zooms are refused before they
  // reach the script.
  if (!page_.ready() || !std::isfinite(zoom)) return false;
  appMoved_ = true;
  run(setZoomAroundCall(zoom, focus ? std::optional(toPage(*focus)) : std::nullopt, animate));
  return true;
}

namespace {

QString latLngToScreenScript(common::GeoPoint page) {
  return QString::fromStdString(googleCall("latLngToScreen", {page.latitude, page.longitude}));
}

}  // namespace

QCoro::Task<std::optional<common::PlanePoint>> GoogleWebMapView::latLngToScreen(common::GeoPoint point) {
  return page_.pagePoint(latLngToScreenScript(toPage(point)));
}

QCoro::Task<std::optional<common::GeoPoint>> GoogleWebMapView::screenToLatLng(common::PlanePoint offset) {
  QString script = QString::fromStdString(googleCall("screenToLatLng", {offset.x, offset.y}));
  const auto answer = co_await page_.pagePoint(std::move(script));
  // No answer from the page stays no answer, rather than turning into a point at 0, 0.
  if (!answer) co_return std::nullopt;
  co_return fromPage({answer->x, answer->y});
}

// Unlike latLngToScreen, which answers with an offset in this view, this goes through globalPoint
// to give a screen position. latLngAtScreenPoint is its counterpart and makes the screen point
// local before asking the page.
QCoro::Task<std::optional<common::PlanePoint>> GoogleWebMapView::screenPointForLatLng(common::GeoPoint point) {
  return page_.globalPoint(latLngToScreenScript(toPage(point)));
}

QCoro::Task<std::optional<common::GeoPoint>> GoogleWebMapView::latLngAtScreenPoint(common::PlanePoint point) {
  return screenToLatLng(page_.localPoint(point));
}

}  // namespace orvane::map
