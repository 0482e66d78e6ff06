/*
 * Shows the Kakao map in an embedded page and keeps that page in step with the application's
 * camera, markers, shapes and style. A load runs from choosing the key through creating the page
 * and calling initKoreaMap to the page's "ready" message; only then is the view attached to the
 * camera and the map content sent. Messages from the page then drive the camera state, taps and
 * selections. Console lines, HTTP errors, page messages and a separate SDK probe can each end the
 * load, after which a notice replaces the page. The generation number ties callbacks and awaited
 * work to the load that started them.
 */
#include "map/engines/kakao_map_view.h"

#include <QResizeEvent>
#include <QUrl>
#include <chrono>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/map_start_centre.h"
#include "common/geo/web_mercator.h"
#include "common/context/planning_place.h"
#include "map/engines/core/marker_send.h"
#include "map/engines/core/page_message.h"
#include "map/engines/core/page_script.h"
#include "map/engines/default_pin_image.h"
#include "map/engines/google_map_calls.h"
#include "map/engines/map_page_navigation.h"
#include "map/engines/korean_map_notice.h"
#include "map/engines/ports.h"
#include "map/engines/web_map_page.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "map/surface/core/weather_map_script.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

using platform::logLine;

constexpr const char* kPagePath = ":/koreamap/koreamap.html";
constexpr const char* kProviderId = "kakao_maps";
constexpr const char* kLiveWebViewName = "map_korea";

// window.Orvane for the page: messages wait in a queue until the page's link
// to the application is up, then go to the "Orvane" handler in order.
constexpr const char* kBridgeScript = R"((function () {
  var queue = [];
  function flush() {
    if (!window.orvaneHost || !window.orvaneHost.ready) return;
    queue.splice(0).forEach(function (m) { window.orvaneHost.callHandler('Orvane', m); });
  }
  window.Orvane = { postMessage: function (message) { queue.push(message); flush(); } };
  window.addEventListener('orvaneHostReady', flush);
})();)";

constexpr auto kSdkProbeTimeout = std::chrono::seconds(5);
// A tap this close to the map centre (logical pixels) is a tap on the centre.
constexpr double kMapCentreTapRadius = 22;

// The user's active key of the provider, else the built-in one.
std::string chooseKakaoKey() {
  const MapEnginesCredentialsPort& credentials = mapEnginesCredentialsPort.get();
  if (credentials.credentialFor) {
    // A port without an enabled flag counts as enabled. A disabled provider or an empty own key
    // falls through to the built-in key, which may itself be empty.
    const bool enabled = !credentials.providerEnabledFlag || credentials.providerEnabledFlag(kProviderId);
    std::string own = credentials.credentialFor(kProviderId);
    if (enabled && !own.empty()) return own;
  }
  return kakaoMapSettings().builtInKey;
}

}  // namespace

const QString& kakaoMapPageText() {
  // Read once and kept. An empty text makes reloadKakaoMap report a failed load instead of
  // creating a page.
  static const QString text = mapPageResourceText(QString::fromLatin1(kPagePath));
  return text;
}

KakaoMapView::KakaoMapView(KakaoMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller), page_(*this, "[home-map] Kakao page") {
  setObjectName("kakao_map_view");
  setAutoFillBackground(true);
  // One shot per load: it is started after the page is created and stopped by "ready", by giving
  // up or by the next reload.
  loadTimer_.setSingleShot(true);
  connect(&loadTimer_, &QTimer::timeout, this, [this] {
    logLine("[home-map] Kakao map not ready in time");
    abandonKoreaMap();
  });
  const MapEnginesShellPort& shell = mapEnginesShellPort.get();
  if (shell.setLiveWebView) shell.setLiveWebView(kLiveWebViewName, true);
  // key_ has no value yet, so this first call gets past the comparison with the chosen key even
  // when that key is empty, and rebuild puts either the page or the notice in place.
  reloadKakaoMap();
  // A credential change that leaves the chosen key the same does not reload the map, because
  // reloadKakaoMap returns early.
  if (shell.listenToCredentials) listeners_.push_back(shell.listenToCredentials([this] { reloadKakaoMap(); }));
  listeners_.push_back(controller_.addListener([this] {
    platform::runDetached(requestMarkerSync());
    sendVectors();
  }));
  listeners_.push_back(controller_.obstructions().bottomInset().addListener([this] { sendBottomInset(); }));
  listeners_.push_back(homeMapTypeChoice().addListener([this] { sendStyle(); }));
  listeners_.push_back(mapPreferences().satelliteRoads.addListener([this] { sendStyle(); }));
}

KakaoMapView::~KakaoMapView() {
  // The banner is removed only if this view posted it.
  if (bannerShown_) {
    if (const auto& remove = mapEnginesShellPort.get().removeKakaoKeyBanner) remove();
  }
  unregisterMapSurfaceCapabilities(this);
  // Listeners go before the page does, so that a change in the controller or preferences can no
  // longer call into a view that is being taken down.
  listeners_.clear();
  loadTimer_.stop();
  page_.setReady(false);
  if (const auto& live = mapEnginesShellPort.get().setLiveWebView) live(kLiveWebViewName, false);
  // The camera was handed a reference to this view in onReady, so it must let go before the view
  // is destroyed.
  if (attached_) controller_.camera().detachMapView(*this);
  page_.drop();
}

void KakaoMapView::reloadKakaoMap() {
  const std::string chosen = chooseKakaoKey();
  // An equal key keeps the running page and its state. retry gets past this line by clearing key_
  // first.
  if (key_ == chosen) return;
  key_ = chosen;
  // From here on, messages and probe results that carry the older number are ignored, so they
  // cannot change the flags reset below.
  page_.advanceGeneration();
  loadTimer_.stop();
  failed_ = false;
  keyProblem_ = false;
  keyRejected_ = false;
  // A probe of the older load returns at its generation check without clearing this flag. Left
  // set, it would stop the new load from ever probing.
  probeRunning_ = false;
  if (bannerShown_) {
    bannerShown_ = false;
    if (const auto& remove = mapEnginesShellPort.get().removeKakaoKeyBanner) remove();
  }
  // The view stays detached until the new page reports "ready" and onReady attaches it again.
  if (attached_) {
    controller_.camera().detachMapView(*this);
    attached_ = false;
  }
  page_.drop();
  // An empty key creates no page and leaves failed_ false, so rebuild shows the notice without the
  // load error.
  if (!key_->empty()) {
    if (platform::web::hasWebPageHostFactory() && !kakaoMapPageText().isEmpty()) {
      createPage();
      loadTimer_.start(config_.loadTimeout);
    } else {
      logLine("[home-map] Kakao map has no web page in this build");
      failed_ = true;
    }
  }
  rebuild();
}

void KakaoMapView::retry() {
  // An optional without a value equals no string, so the reload goes ahead even though the key is
  // unchanged.
  key_.reset();
  reloadKakaoMap();
}

void KakaoMapView::createPage() {
  // Captured by value in the callbacks below, so each of them keeps the number of its own load
  // after page_ has moved on.
  const int generation = page_.generation();
  platform::web::WebPageHost& page = page_.create();
  // Both scripts are added before loadHtml is called, since the page's own code relies on
  // window.Orvane to post messages.
  page.addUserScript(QString::fromLatin1(kBridgeScript));
  page.addUserScript(QString::fromStdString(
      "window.orvaneKakaoSdk = " + pageFunctionCall("String", {kakaoMapSettings().sdkUrl}) + ";"));
  page_.addMessageHandler(
      [this, generation](const QString& message) { handleKakaoPageMessage(message, generation); });
  // Turns a problem seen from outside the page into the same message text the page itself could
  // post. Console and HTTP findings thus pass the same generation check and the same once-per-load
  // guard as page messages.
  const auto deliver = [this, generation](KakaoKeyProblem problem) {
    handleKakaoPageMessage(problem == KakaoKeyProblem::rejected ? QStringLiteral(R"({"type":"keyRejected","data":{}})")
                                                                : QStringLiteral(R"({"type":"quota","data":{}})"),
                           generation);
  };
  page.setHooks({
      .onLoadFinished = [this, generation](bool ok) {
        // A finished load of an older page must not start the map of the current one.
        if (ok && generation == page_.generation()) initKakaoMapCall();
      },
      .onConsoleMessage = [deliver](const platform::web::WebConsoleMessage& message) {
        if (const auto problem = kakaoConsoleProblem(message.message)) deliver(*problem);
      },
      .onLoadError = {},
      .onHttpError = [deliver](const QUrl& url, int status) {
        if (const auto problem = kakaoHttpProblem(url, status, kakaoMapSettings())) deliver(*problem);
      },
      .navigationPolicy = koreaPageNavigationPolicy,
      .onRendererGone = [this, generation](const std::optional<QString>&) {
        // The loss of a page that has already been replaced needs no recovery.
        if (generation != page_.generation()) return;
        logLine(std::string("[home-map] Kakao map page lost its rendering process; recoveredOnce=") +
                (page_.recoveryUsed() ? "true" : "false"));
        // A new page, once.
        page_.rendererGone([this] { retry(); }, [this] { abandonKoreaMap(); });
      },
  });
  // The page text comes from the resources but is loaded under webOrigin, the domain registered
  // for the key. A failure here is only logged; the load timer then ends the wait and shows the
  // notice.
  platform::runDetached(page_.loadHtml(kakaoMapPageText(), QUrl(QString::fromStdString(kakaoMapSettings().webOrigin)),
                                       [](const std::string& why) {
                                         logLine("[home-map] Kakao map page did not load: " + why);
                                       }));
}

void KakaoMapView::rebuild() {
  platform::web::WebPageHost* page = page_.host();
  // Disposes of the old widget unless it is the current page's view, which is only hidden further
  // down because page_ still holds it. deleteLater matters for the notice: its retry callback
  // leads here, so the notice may still be running its own code and must outlive this call.
  if (shown_ && shown_ != (page ? page->view() : nullptr)) {
    shown_->hide();
    shown_->deleteLater();
  }
  shown_ = nullptr;
  notice_ = nullptr;
  if (key_ && !key_->empty() && !failed_ && page) {
    shown_ = page->view();
  } else {
    if (page) page->view()->hide();
    // The flags tell the notice which case it shows. For a used-up quota loadFailed is true,
    // keyRejected false and quotaReached true; after a plain timeout only loadFailed is true; with
    // an empty key all three are false.
    notice_ = new KoreanMapNotice(
        {
            .loadFailed = failed_,
            .providerId = kProviderId,
            .onRetry = [this] { retry(); },
            .keyRejected = keyRejected_,
            .quotaReached = keyProblem_ && !keyRejected_,
        },
        this);
    shown_ = notice_;
  }
  // No layout manages the child, so it is sized here and again in resizeEvent.
  shown_->setGeometry(rect());
  shown_->show();
}

void KakaoMapView::initKakaoMapCall() {
  // The map is started at most once per load, even if the page reports a finished load more than
  // once. The initial -1 stands for no load started yet.
  if (lastInitGeneration_ == page_.generation()) return;
  lastInitGeneration_ = page_.generation();
  // A camera waiting to be applied decides both centre and zoom; otherwise the map opens at the
  // initial centre with zoom 11.
  const auto pending = controller_.camera().pendingCamera();
  const common::GeoPoint centre =
      pending ? pending->target : common::initialMapCentre(common::LocationService::instance());
  const double zoom = pending ? pending->zoom : 11.0;
  const QString call = QString::fromStdString(
      pageFunctionCall("initKoreaMap", {std::string("kakao"), key_.value_or(""), centre.latitude, centre.longitude, zoom}));
  // The page becomes ready only in onReady, after this call, so the call cannot go through
  // callPage, which works only while ready.
  page_.runNow(call, "initKoreaMap");
}

// The generation stays the same and the page is kept hidden, so late messages still arrive;
// failed_ then keeps a late "ready" from attaching the view. The way back is a reload, through
// retry or a changed key.
void KakaoMapView::abandonKoreaMap() {
  loadTimer_.stop();
  page_.setReady(false);
  if (attached_) {
    controller_.camera().detachMapView(*this);
    attached_ = false;
  }
  unregisterMapSurfaceCapabilities(this);
  failed_ = true;
  rebuild();
}

void KakaoMapView::markKoreaMapUnavailable(bool keyRejected) {
  // Several sources can report the same trouble, and the first one wins. After a timeout a later
  // quota report is ignored too, so the load error stays and no banner is posted.
  if (failed_ || keyProblem_) return;
  // Both flags must be set before abandonKoreaMap, whose rebuild reads them to choose the notice.
  keyProblem_ = true;
  keyRejected_ = keyRejected;
  logLine(std::string("[home-map] Kakao map key ") + (keyRejected_ ? "rejected" : "over its quota"));
  abandonKoreaMap();
  if (const auto& post = mapEnginesShellPort.get().postKakaoKeyBanner) {
    post(keyRejected_);
    // Remembered so that the next reload or the destructor takes the banner down again.
    bannerShown_ = true;
  }
}

QCoro::Task<> KakaoMapView::probeKakaoSdk() {
  // One probe per load at a time, and none once the key problem is known.
  if (probeRunning_ || keyProblem_) co_return;
  probeRunning_ = true;
  const int generation = page_.generation();
  // The view can be destroyed while the request is awaited. This token is checked before any
  // member is touched afterwards.
  const std::weak_ptr<bool> alive = page_.aliveToken();
  const KakaoMapSettings& settings = kakaoMapSettings();
  QUrl url(QString::fromStdString(settings.sdkUrl));
  // Percent-encoding keeps characters such as "&" in a key from being read as further query
  // parameters.
  url.setQuery(QStringLiteral("autoload=false&appkey=") +
               QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key_.value_or("")))));
  std::string origin = settings.webOrigin;
  while (!origin.empty() && origin.back() == '/') origin.pop_back();
  std::optional<int> status;
  platform::HttpHeaders headers;
  headers.emplace_back("Referer", origin + "/");
  headers.emplace_back("Origin", origin);
  // A request that fails leaves status empty, which ends in the last branch below and gives the
  // page up without blaming the key.
  try {
    const platform::HttpClient client;
    const platform::HttpResponse response =
        co_await client.get(url.toString(QUrl::FullyEncoded).toStdString(), std::move(headers), kSdkProbeTimeout);
    status = response.status;
  } catch (const platform::HttpError& error) {
    if (!alive.expired() && generation == page_.generation()) {
      logLine(std::string("[home-map] Kakao SDK probe failed: ") + error.what());
    }
  }
  if (alive.expired()) co_return;
  // Returns before probeRunning_ is cleared, because the flag now belongs to the newer load.
  if (generation != page_.generation()) co_return;
  probeRunning_ = false;
  // The load timer keeps running during the probe and may have given the page up already.
  if (failed_) co_return;
  if (status && isKakaoQuotaResponse(url, *status, settings)) {
    markKoreaMapUnavailable(false);
  } else if (status && isKakaoKeyRejectedResponse(url, *status, settings)) {
    markKoreaMapUnavailable(true);
  } else {
    // Any other status, 200 for example, means that the key is not the cause, so the notice shows
    // a plain load error.
    if (status) logLine("[home-map] Kakao SDK answers " + std::to_string(*status) + "; the page failed otherwise");
    abandonKoreaMap();
  }
}

void KakaoMapView::handleKakaoPageMessage(const QString& text, int generation) {
  // Compared on arrival, since a message of the older page can still be delivered after a reload.
  if (generation != page_.generation()) return;
  handleKoreaMapMessage(text);
}

void KakaoMapView::handleKoreaMapMessage(const QString& text) {
  const std::optional<PageMessage> message = page_.readMessage(text, "Korea map page");
  if (!message) return;
  const std::string& type = message->type;
  const nlohmann::json& data = message->data;
  if (type == "invalidCamera") {
    // These values come from updateCameraFromPage, which refuses invalid ones, so the last good
    // camera is remembered rather than the one the page complains about.
    controller_.camera().rememberCamera(lastCentre_, lastZoom_);
    const QPointer<KakaoMapView> self(this);
    platform::FrameScheduler& frames = platform::FrameScheduler::instance();
    // retry drops the page whose message is being handled right now, so it waits until after the
    // frame. By then the view may be gone or may have failed, and both are checked.
    frames.addPostFrameCallback([self] {
      if (self && !self->failed_) self->retry();
    });
    // Asks for a frame, so that the callback does not depend on something else causing one.
    frames.scheduleFrame();
  } else if (type == "quota") {
    markKoreaMapUnavailable(false);
  } else if (type == "keyRejected") {
    markKoreaMapUnavailable(true);
  } else if (type == "error") {
    const QString text = QString::fromStdString(pageText(data, "message").value_or(""));
    // The page's error text goes through the same patterns as console lines, but with quota tested
    // first.
    if (isKakaoQuotaMessage(text)) {
      markKoreaMapUnavailable(false);
    } else if (isKakaoKeyRejectedMessage(text)) {
      markKoreaMapUnavailable(true);
    } else if (pageText(data, "code") == "sdk_load_failed") {
      // The page cannot tell why the script failed to load, so the HTTP status of a separate
      // request decides.
      platform::runDetached(probeKakaoSdk());
    } else {
      logLine("[home-map] Kakao map page error: " + text.toStdString());
      abandonKoreaMap();
    }
  } else if (type == "longPress") {
    const auto point = pageLatLng(data);
    if (!point) return;
    if (const auto& longPress = homeMapSurfacePort.get().longPress) longPress(*point);
  } else if (type == "ready") {
    // A "ready" that comes after the page was given up is ignored, and the notice stays until a
    // new load.
    if (!failed_) onReady(data);
  } else if (type == "move" || type == "moveStart") {
    // Before "ready" the view is not attached, so camera changes from the page are not passed on.
    if (!page_.ready()) return;
    updateCameraFromPage(data);
    controller_.camera().bumpCameraMoveRevision();
    controller_.camera().publishCameraOrientation(0, 0);
  } else if (type == "idle") {
    if (!page_.ready()) return;
    updateCameraFromPage(data);
    controller_.camera().bumpHomeMapRevision();
  } else if (type == "click") {
    // A click without a usable point is still handled: it skips the tap takers and the centre test
    // and clears the selections.
    platform::runDetached(handleClick(pageLatLng(data)));
  } else if (type == "markerTap") {
    // The marker may have been removed since the page sent the tap; an unknown id is ignored.
    const auto found = controller_.items().markers().find(pageText(data, "id").value_or(""));
    if (found == controller_.items().markers().end()) return;
    if (found->first == "home_map_pin_camera" || found->first == "home_map_pin_scene") {
      // A pin tap selects what lies at the pin, as a tap there would.
      if (const auto& select = mapEnginesShellPort.get().selectAtPoint) select(found->second.position);
      return;
    }
    if (!found->second.onTap) return;
    // Called through a copy, because the handler may change the markers and so destroy the entry
    // that holds it.
    const auto onTap = found->second.onTap;
    onTap();
  }
}

QCoro::Task<> KakaoMapView::handleClick(std::optional<common::GeoPoint> point) {
  const HomeMapSurfacePort& port = homeMapSurfacePort.get();
  // A tap taken here goes no further, so the selections stay as they are.
  if (point && port.offerTap && port.offerTap(*point)) co_return;
  if (point && lastCentre_ && port.toggleMapCentreSelection) {
    const QPointer<KakaoMapView> self(this);
    const common::GeoPoint centre = *lastCentre_;
    const auto tap = co_await latLngToScreen(*point);
    // The second projection is asked for only if the first gave a point.
    const auto middle = tap ? co_await latLngToScreen(centre) : std::nullopt;
    // If the view went away during the awaits, the tap has no further effect.
    if (!self) co_return;
    // Measured on screen, so the radius is the same at every zoom. A tap 10 across and 15 down
    // from the centre is about 18 away and counts; 20 and 10 is about 22.4 and does not.
    if (tap && middle && std::hypot(tap->x - middle->x, tap->y - middle->y) <= kMapCentreTapRadius) {
      homeMapSurfacePort.get().toggleMapCentreSelection();
      co_return;
    }
  }
  if (const auto& clear = homeMapSurfacePort.get().clearHomeSelections) clear();
  if (config_.onMapTapEmpty) config_.onMapTapEmpty();
}

void KakaoMapView::updateCameraFromPage(const nlohmann::json& data) {
  const auto point = pageLatLng(data);
  const auto zoom = pageNumber(data, "zoom");
  // All or nothing: a missing or invalid centre or zoom leaves both earlier values in place, so
  // lastCentre_ and lastZoom_ stay a matching pair.
  if (!point || !zoom || !common::isValidLatLng(point) || !std::isfinite(*zoom)) return;
  lastCentre_ = *point;
  lastZoom_ = *zoom;
  controller_.camera().setCameraTarget(lastCentre_);
  controller_.camera().setCameraZoom(lastZoom_);
}

void KakaoMapView::onReady(const nlohmann::json& data) {
  loadTimer_.stop();
  // Done before attachMapView, so that the camera finds a centre and zoom in this view when it is
  // attached.
  updateCameraFromPage(data);
  // A repeated "ready" of the same page only refreshes the camera; usage is not recorded again and
  // the view is not attached twice.
  if (page_.ready()) return;
  // Must come before the sends below, which do nothing while the page is not ready.
  page_.setReady(true);
  if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(kProviderId, 1);
  controller_.camera().attachMapView(*this, false);
  attached_ = true;
  registerMapSurfaceCapabilities(
      this, MapSurfaceCapabilities{.mapAvailable = true, .appDrawnLocationDot = true, .satelliteRoadLabels = true});
  controller_.camera().publishCameraOrientation(0, 0);
  // The new page holds no markers. With the records of the older page kept, unchanged markers
  // would be skipped and never appear.
  sentMarkers_.clear();
  platform::runDetached(requestMarkerSync());
  sendVectors();
  sendStyle();
  sendBottomInset();
  controller_.camera().bumpHomeMapRevision();
}

// Name and arguments are taken by value because the coroutine can outlive the caller's own copies.
QCoro::Task<> KakaoMapView::callPageFunction(std::string name, std::vector<PageArgument> arguments) {
  QString script = QString::fromStdString(pageFunctionCall(name, arguments));
  co_await page_.runAwaited(std::move(script));
}

void KakaoMapView::callPage(std::string name, std::vector<PageArgument> arguments) {
  page_.run(QString::fromStdString(pageFunctionCall(name, arguments)));
}

void KakaoMapView::sendVectors() {
  if (!page_.ready()) return;
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  // Gathers the shapes of all owners into two lists and sends the complete set on each change, not
  // the differences.
  for (const auto& [owner, shapes] : controller_.items().overlayShapes()) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    polygons.insert(polygons.end(), shapes.polygons.begin(), shapes.polygons.end());
  }
  // The conversion function returns each point unchanged, so coordinates reach the page as they
  // are stored.
  callPage("setVectors", {googleVectorsJson(polylines, polygons, [](common::GeoPoint point) { return point; })});
}

void KakaoMapView::sendStyle() {
  callPage("setStyle",
           {std::string(homeMapTypeName(homeMapTypeChoice().value())), mapPreferences().satelliteRoads.value()});
}

void KakaoMapView::sendBottomInset() {
  // Rounded to a whole number: an inset of 33.6 is sent as 34.
  callPage("setBottomInset", {static_cast<long long>(std::llround(controller_.obstructions().bottomInset().value()))});
}

QCoro::Task<> KakaoMapView::requestMarkerSync() {
  return page_.requestMarkerSync([this] { return syncMarkers(); });
}

// Brings the page's markers in line with the controller's by comparing them with sentMarkers_, the
// record of what was sent. Vanished ids are removed first. Then a marker with the same signature
// and position is skipped, one that differs only in position is moved, and a new or changed one is
// sent in full.
QCoro::Task<> KakaoMapView::syncMarkers() {
  const std::weak_ptr<bool> alive = page_.aliveToken();
  const int generation = page_.generation();
  // Ends when the view goes or the page is loaded again.
  const auto stale = [&] { return alive.expired() || generation != page_.generation(); };
  std::vector<std::string> sentIds;
  // The ids are copied because the loop below erases from sentMarkers_ and also awaits, during
  // which onReady may clear the map.
  for (const auto& [id, sent] : sentMarkers_) sentIds.push_back(id);
  for (const std::string& id : sentIds) {
    if (controller_.items().markers().contains(id)) continue;
    sentMarkers_.erase(id);
    std::vector<PageArgument> arguments{id};
    co_await callPageFunction("removeMarker", std::move(arguments));
    if (stale()) co_return;
  }
  // A copy: the map may change while a call is awaited.
  const HomeMapItems::Markers markers = controller_.items().markers();
  for (const auto& [id, marker] : markers) {
    const std::uint64_t signature = markerSignature(marker);
    const common::GeoPoint point = marker.position;
    const auto sent = sentMarkers_.find(id);
    if (sent != sentMarkers_.end() && sent->second.signature == signature) {
      if (sent->second.position.latitude == point.latitude && sent->second.position.longitude == point.longitude) {
        continue;
      }
      // Recorded before the await, since the iterator may no longer be valid after it.
      sent->second.position = point;
      std::vector<PageArgument> arguments{id, point.latitude, point.longitude};
      co_await callPageFunction("moveMarker", std::move(arguments));
    } else {
      const std::string& own = markerPicture(marker);
      // A marker without a picture of its own gets the default pin in its hue. Either way the
      // image travels inside the call as a base64 data URL.
      const QByteArray png = own.empty() ? defaultPinImage(marker.hue) : QByteArray::fromStdString(own);
      const MarkerSendGeometry g = markerSendGeometry(marker);
      // Overwrites the record of a changed marker, which is sent again under the same id without a
      // removeMarker before it.
      sentMarkers_[id] = {point, signature};
      std::vector<PageArgument> arguments{id,
                                          point.latitude,
                                          point.longitude,
                                          markerHoverText(marker),
                                          "data:image/png;base64," + png.toBase64().toStdString(),
                                          g.width,
                                          g.height,
                                          g.anchorX,
                                          g.anchorY,
                                          static_cast<long long>(marker.drawingOrder)};
      co_await callPageFunction("addMarker", std::move(arguments));
    }
    if (stale()) co_return;
  }
}

// With a target the page moves there, and a missing zoom is passed as an empty argument. With a
// zoom alone it zooms about the present centre. A move with neither does nothing, and moves before
// "ready" are dropped here.
void KakaoMapView::moveCamera(const HomeMapCamera::CameraMove& move) {
  if (!page_.ready()) return;
  if (move.target) {
    callPage(move.animate ? "animateTo" : "moveTo",
             {move.target->latitude, move.target->longitude,
              move.zoom ? PageArgument(koreaPageZoom(*move.zoom)) : PageArgument()});
  } else if (move.zoom) {
    callPage("setZoomAtCenter", {koreaPageZoom(*move.zoom), move.animate});
  }
}

namespace {

QString latLngToScreenScript(common::GeoPoint point) {
  return QStringLiteral("latLngToScreen(%1,%2)")
      .arg(QString::fromStdString(shortestReal(point.latitude)), QString::fromStdString(shortestReal(point.longitude)));
}

}  // namespace

QCoro::Task<std::optional<common::PlanePoint>> KakaoMapView::latLngToScreen(common::GeoPoint point) {
  return page_.pagePoint(latLngToScreenScript(point));
}

QCoro::Task<std::optional<common::GeoPoint>> KakaoMapView::screenToLatLng(common::PlanePoint offset) {
  QString script = QStringLiteral("screenToLatLng(%1,%2)")
                       .arg(QString::fromStdString(shortestReal(offset.x)), QString::fromStdString(shortestReal(offset.y)));
  // The page's answer is a plain pair of numbers; here x is the latitude and y the longitude, so
  // (37.5, 127) becomes 37.5 north, 127 east.
  const auto answer = co_await page_.pagePoint(std::move(script));
  if (!answer) co_return std::nullopt;
  const common::GeoPoint point{answer->x, answer->y};
  if (!common::isValidLatLng(point)) co_return std::nullopt;
  co_return point;
}

// Uses the same page call as latLngToScreen, but page_ converts the result from this view's
// coordinates to global ones. latLngAtScreenPoint goes the opposite way, converting to local
// coordinates before it asks the page.
QCoro::Task<std::optional<common::PlanePoint>> KakaoMapView::screenPointForLatLng(common::GeoPoint point) {
  return page_.globalPoint(latLngToScreenScript(point));
}

QCoro::Task<std::optional<common::GeoPoint>> KakaoMapView::latLngAtScreenPoint(common::PlanePoint point) {
  return screenToLatLng(page_.localPoint(point));
}

void KakaoMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // shown_ is empty until the first rebuild, and it becomes null by itself if the widget is
  // deleted elsewhere.
  if (shown_) shown_->setGeometry(rect());
}

}  // namespace orvane::map
