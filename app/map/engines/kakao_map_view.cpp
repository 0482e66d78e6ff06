#include "map/engines/kakao_map_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QResizeEvent>
#include <QUrl>
#include <chrono>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/map_start_centre.h"
#include "common/geo/web_mercator.h"
#include "map/engines/google_map_calls.h"
#include "map/engines/korean_map_notice.h"
#include "map/engines/marker_icon_png.h"
#include "map/engines/ports.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_preferences.h"
#include "map/surface/map_surface_capabilities.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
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

std::optional<double> numberOf(const QJsonObject& data, const char* name) {
  const QJsonValue value = data.value(QLatin1String(name));
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

// The user's active key of the provider, else the built-in one.
std::string chooseKakaoKey() {
  const MapEnginesCredentialsPort& credentials = mapEnginesCredentialsPort.get();
  if (credentials.credentialFor) {
    const bool enabled = !credentials.providerEnabledFlag || credentials.providerEnabledFlag(kProviderId);
    std::string own = credentials.credentialFor(kProviderId);
    if (enabled && !own.empty()) return own;
  }
  return kakaoMapSettings().builtInKey;
}

}  // namespace

const QString& kakaoMapPageText() {
  static const QString text = [] {
    QFile file(QString::fromLatin1(kPagePath));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return text;
}

KakaoMapView::KakaoMapView(KakaoMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller) {
  setObjectName("kakao_map_view");
  setAutoFillBackground(true);
  loadTimer_.setSingleShot(true);
  connect(&loadTimer_, &QTimer::timeout, this, [this] {
    logLine("[home-map] Kakao map not ready in time");
    kakaoLoadFailed();
  });
  const MapEnginesShellPort& shell = mapEnginesShellPort.get();
  if (shell.setLiveWebView) shell.setLiveWebView(kLiveWebViewName, true);
  reloadKakaoMap();
  if (shell.listenToCredentials) listeners_.push_back(shell.listenToCredentials([this] { reloadKakaoMap(); }));
  listeners_.push_back(controller_.addListener([this] {
    platform::runDetached(syncKakaoMarkers());
    sendVectors();
  }));
  listeners_.push_back(controller_.bottomInset().addListener([this] { sendBottomInset(); }));
  listeners_.push_back(homeMapTypeChoice().addListener([this] { sendStyle(); }));
  listeners_.push_back(mapPreferences().satelliteRoads.addListener([this] { sendStyle(); }));
}

KakaoMapView::~KakaoMapView() {
  *alive_ = false;
  if (bannerShown_) {
    if (const auto& remove = mapEnginesShellPort.get().removeKakaoKeyBanner) remove();
  }
  unregisterMapSurfaceCapabilities(this);
  listeners_.clear();
  loadTimer_.stop();
  ready_ = false;
  if (const auto& live = mapEnginesShellPort.get().setLiveWebView) live(kLiveWebViewName, false);
  if (attached_) controller_.detachMapView(*this);
  if (page_) page_->setHooks({});
}

void KakaoMapView::reloadKakaoMap() {
  const std::string chosen = chooseKakaoKey();
  if (key_ == chosen) return;
  key_ = chosen;
  ++generation_;
  loadTimer_.stop();
  ready_ = false;
  failed_ = false;
  keyProblem_ = false;
  keyRejected_ = false;
  if (bannerShown_) {
    bannerShown_ = false;
    if (const auto& remove = mapEnginesShellPort.get().removeKakaoKeyBanner) remove();
  }
  if (attached_) {
    controller_.detachMapView(*this);
    attached_ = false;
  }
  if (page_) page_->setHooks({});
  page_.reset();
  if (!key_->empty()) {
    if (platform::web::hasWebPageHostFactory() && !kakaoMapPageText().isEmpty()) {
      createPage(generation_);
      loadTimer_.start(config_.loadTimeout);
    } else {
      logLine("[home-map] Kakao map has no web page in this build");
      failed_ = true;
    }
  }
  rebuild();
}

void KakaoMapView::retry() {
  key_.reset();
  reloadKakaoMap();
}

void KakaoMapView::createPage(int generation) {
  page_ = platform::web::createWebPageHost(this);
  page_->addUserScript(QString::fromLatin1(kBridgeScript));
  const std::weak_ptr<bool> alive = alive_;
  page_->addScriptHandler(QStringLiteral("Orvane"),
                          [this, alive, generation](QVariantList arguments) -> QCoro::Task<QVariant> {
                            if (!alive.expired() && !arguments.isEmpty() &&
                                arguments.front().typeId() == QMetaType::QString) {
                              handleKakaoPageMessage(arguments.front().toString(), generation);
                            }
                            co_return QVariant();
                          });
  const auto deliver = [this, generation](KakaoKeyProblem problem) {
    handleKakaoPageMessage(problem == KakaoKeyProblem::rejected ? QStringLiteral(R"({"type":"keyRejected","data":{}})")
                                                                : QStringLiteral(R"({"type":"quota","data":{}})"),
                           generation);
  };
  page_->setHooks({
      .onLoadFinished = [this, generation](bool ok) {
        if (ok && generation == generation_) initKakaoMapCall();
      },
      .onConsoleMessage = [deliver](const platform::web::WebConsoleMessage& message) {
        if (const auto problem = kakaoConsoleProblem(message.message)) deliver(*problem);
      },
      .onLoadError = {},
      .onHttpError = [deliver](const QUrl& url, int status) {
        if (const auto problem = kakaoHttpProblem(url, status, kakaoMapSettings())) deliver(*problem);
      },
      // The page stays where it is; frames inside it may navigate.
      .navigationPolicy = [](const platform::web::WebNavigationRequest& request) {
        return request.mainFrame ? platform::web::WebNavigationDecision::cancel
                                 : platform::web::WebNavigationDecision::allow;
      },
      .onRendererGone = [this, generation](const std::optional<QString>&) {
        if (generation != generation_) return;
        logLine(std::string("[home-map] Kakao map page lost its rendering process; recoveredOnce=") +
                (recoveryUsed_ ? "true" : "false"));
        if (recoveryUsed_) {
          kakaoLoadFailed();
          return;
        }
        recoveryUsed_ = true;
        // A new page, once; not from inside the dying page's own signal.
        QTimer::singleShot(0, this, [this] { retry(); });
      },
  });
  platform::runDetached([](platform::web::WebPageHost* page, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    try {
      co_await page->loadHtml(kakaoMapPageText(), QUrl(QString::fromStdString(kakaoMapSettings().webOrigin)));
    } catch (const platform::web::WebPageError& error) {
      if (!alive.expired()) logLine(std::string("[home-map] Kakao map page did not load: ") + error.what());
    }
  }(page_.get(), alive));
}

void KakaoMapView::rebuild() {
  if (shown_ && shown_ != (page_ ? page_->view() : nullptr)) {
    shown_->hide();
    shown_->deleteLater();
  }
  shown_ = nullptr;
  notice_ = nullptr;
  if (key_ && !key_->empty() && !failed_ && page_) {
    shown_ = page_->view();
  } else {
    if (page_) page_->view()->hide();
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
  shown_->setGeometry(rect());
  shown_->show();
}

void KakaoMapView::initKakaoMapCall() {
  if (lastInitGeneration_ == generation_) return;
  lastInitGeneration_ = generation_;
  const auto pending = controller_.pendingCamera();
  const common::GeoPoint centre =
      pending ? pending->target : common::initialMapCentre(common::LocationService::instance());
  const double zoom = pending ? pending->zoom : 11.0;
  if (!page_) return;
  const QString call = QStringLiteral("initKoreaMap(") +
                       QString::fromUtf8(QJsonDocument(QJsonArray{QStringLiteral("kakao"),
                                                                  QString::fromStdString(key_.value_or("")),
                                                                  centre.latitude, centre.longitude, zoom})
                                             .toJson(QJsonDocument::Compact))
                           .mid(1)
                           .chopped(1) +
                       QStringLiteral(")");
  platform::runDetached([](platform::web::WebPageHost* page, QString text) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const platform::web::WebPageError& error) {
      logLine(std::string("[home-map] initKoreaMap failed: ") + error.what());
    }
  }(page_.get(), call));
}

void KakaoMapView::kakaoLoadFailed() {
  loadTimer_.stop();
  ready_ = false;
  if (attached_) {
    controller_.detachMapView(*this);
    attached_ = false;
  }
  unregisterMapSurfaceCapabilities(this);
  failed_ = true;
  rebuild();
}

void KakaoMapView::showKeyProblem(KakaoKeyProblem problem) {
  if (keyProblem_) return;
  keyProblem_ = true;
  keyRejected_ = problem == KakaoKeyProblem::rejected;
  logLine(std::string("[home-map] Kakao map key ") + (keyRejected_ ? "rejected" : "over its quota"));
  kakaoLoadFailed();
  if (const auto& post = mapEnginesShellPort.get().postKakaoKeyBanner) {
    post(keyRejected_);
    bannerShown_ = true;
  }
}

void KakaoMapView::handleKakaoPageMessage(const QString& text, int generation) {
  if (generation != generation_) return;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return;
  const QJsonObject message = document.object();
  const QJsonValue dataValue = message.value(QLatin1String("data"));
  if (!dataValue.isObject()) return;
  const QJsonObject data = dataValue.toObject();
  const QString type = message.value(QLatin1String("type")).toString();
  if (type == QLatin1String("ready")) {
    if (!failed_) onReady(data);
  } else if (type == QLatin1String("quota")) {
    showKeyProblem(KakaoKeyProblem::quota);
  } else if (type == QLatin1String("keyRejected")) {
    showKeyProblem(KakaoKeyProblem::rejected);
  } else if (type == QLatin1String("error")) {
    const auto problem = kakaoConsoleProblem(data.value(QLatin1String("message")).toString());
    if (problem) {
      showKeyProblem(*problem);
    } else {
      logLine("[home-map] Kakao map page error: " + data.value(QLatin1String("message")).toString().toStdString());
      kakaoLoadFailed();
    }
  } else if (type == QLatin1String("invalidCamera")) {
    controller_.rememberCamera(lastCentre_, lastZoom_);
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) retry();
    });
  } else if (type == QLatin1String("move") || type == QLatin1String("idle")) {
    readCamera(data);
    if (type == QLatin1String("idle")) controller_.bumpHomeMapRevision();
  } else if (type == QLatin1String("click")) {
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    const HomeMapSurfacePort& port = homeMapSurfacePort.get();
    if (lat && lng && port.offerTap && port.offerTap({*lat, *lng})) return;
    if (port.clearHomeSelections) port.clearHomeSelections();
    if (config_.onMapTapEmpty) config_.onMapTapEmpty();
  } else if (type == QLatin1String("longPress")) {
    const auto lat = numberOf(data, "lat");
    const auto lng = numberOf(data, "lng");
    if (!lat || !lng) return;
    if (const auto& longPress = homeMapSurfacePort.get().longPress) longPress({*lat, *lng});
  } else if (type == QLatin1String("markerTap")) {
    const auto found = controller_.markers().find(data.value(QLatin1String("id")).toString().toStdString());
    if (found == controller_.markers().end() || !found->second.onTap) return;
    const auto onTap = found->second.onTap;
    onTap();
  }
}

void KakaoMapView::readCamera(const QJsonObject& data) {
  const auto lat = numberOf(data, "lat");
  const auto lng = numberOf(data, "lng");
  const auto zoom = numberOf(data, "zoom");
  if (!lat || !lng || !zoom) return;
  lastCentre_ = common::GeoPoint{*lat, *lng};
  lastZoom_ = *zoom;
  controller_.setCameraTarget(lastCentre_);
  controller_.setCameraZoom(lastZoom_);
}

void KakaoMapView::onReady(const QJsonObject& data) {
  loadTimer_.stop();
  readCamera(data);
  if (ready_) return;
  ready_ = true;
  if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(kProviderId, 1);
  controller_.attachMapView(*this, false);
  attached_ = true;
  registerMapSurfaceCapabilities(this, MapSurfaceCapabilities{.mapAvailable = true});
  controller_.publishCameraOrientation(0, 0);
  markerCache_.clear();
  platform::runDetached(syncKakaoMarkers());
  sendVectors();
  sendStyle();
  sendBottomInset();
}

void KakaoMapView::callPage(const QString& function, const QJsonArray& arguments) {
  if (!page_ || !ready_) return;
  const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
  // The array's brackets dropped: its elements are the call's arguments.
  const QString script = function + QLatin1Char('(') + json.mid(1).chopped(1) + QLatin1Char(')');
  platform::runDetached([](platform::web::WebPageHost* page, QString text, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const platform::web::WebPageError& error) {
      if (!alive.expired()) logLine(std::string("[home-map] Kakao page call failed: ") + error.what());
    }
  }(page_.get(), script, alive_));
}

void KakaoMapView::sendVectors() {
  if (!ready_) return;
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  for (const auto& [owner, shapes] : controller_.overlayShapes()) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    polygons.insert(polygons.end(), shapes.polygons.begin(), shapes.polygons.end());
  }
  const std::string json = googleVectorsJson(polylines, polygons, [](common::GeoPoint point) { return point; });
  callPage(QStringLiteral("setVectors"), QJsonArray{QString::fromStdString(json)});
}

void KakaoMapView::sendStyle() {
  callPage(QStringLiteral("setStyle"),
           QJsonArray{QString::fromLatin1(homeMapTypeName(homeMapTypeChoice().value()).data()),
                      mapPreferences().satelliteRoads.value()});
}

void KakaoMapView::sendBottomInset() {
  callPage(QStringLiteral("setBottomInset"),
           QJsonArray{static_cast<qint64>(std::llround(controller_.bottomInset().value()))});
}

QCoro::Task<> KakaoMapView::syncKakaoMarkers() {
  if (markerSyncRunning_) {
    markerSyncPending_ = true;
    co_return;
  }
  const std::weak_ptr<bool> alive = alive_;
  markerSyncRunning_ = true;
  do {
    markerSyncPending_ = false;
    if (!ready_ || !page_) break;
    const std::map<std::string, MapMarker> markers = controller_.markers();
    std::vector<QString> calls;
    for (auto it = markerCache_.begin(); it != markerCache_.end();) {
      if (markers.contains(it->first)) {
        ++it;
        continue;
      }
      calls.push_back(QStringLiteral("removeMarker(") + QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromStdString(it->first)}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) + QStringLiteral(")"));
      it = markerCache_.erase(it);
    }
    for (const auto& [id, marker] : markers) {
      const std::size_t fingerprint = markerFingerprint(marker);
      const auto cached = markerCache_.find(id);
      QJsonArray arguments{QString::fromStdString(id), marker.position.latitude, marker.position.longitude};
      QString function;
      if (cached != markerCache_.end() && cached->second.second == fingerprint) {
        if (cached->second.first == marker.position) continue;
        cached->second.first = marker.position;
        function = QStringLiteral("moveMarker");
      } else {
        markerCache_[id] = {marker.position, fingerprint};
        const bool own = !marker.bitmap.empty();
        const QByteArray png = own ? QByteArray::fromStdString(marker.bitmap) : renderMarkerIconPng();
        const double width = own ? (marker.width > 0 ? marker.width : 40) : kMarkerIconWidth;
        const double height = own ? (marker.height > 0 ? marker.height : 40) : kMarkerIconHeight;
        arguments.append(QString::fromStdString(marker.title.value_or("")));
        arguments.append(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
        arguments.append(width);
        arguments.append(height);
        arguments.append(own ? marker.anchorX : 0.5);
        arguments.append(own ? marker.anchorY : 1.0);
        arguments.append(marker.drawingOrder);
        function = QStringLiteral("addMarker");
      }
      calls.push_back(function + QLatin1Char('(') +
                      QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                      QLatin1Char(')'));
    }
    for (const QString& call : calls) {
      try {
        co_await page_->runScript(call);
      } catch (const platform::web::WebPageError& error) {
        if (alive.expired()) co_return;
        logLine(std::string("[home-map] Kakao marker call failed: ") + error.what());
      }
      if (alive.expired() || !page_) co_return;
    }
  } while (markerSyncPending_ && ready_);
  markerSyncRunning_ = false;
}

void KakaoMapView::moveCamera(const HomeMapController::CameraMove& move) {
  QJsonArray arguments;
  arguments.append(move.target ? QJsonValue(move.target->latitude) : QJsonValue());
  arguments.append(move.target ? QJsonValue(move.target->longitude) : QJsonValue());
  arguments.append(move.zoom ? QJsonValue(*move.zoom) : QJsonValue());
  callPage(QStringLiteral("moveTo"), arguments);
}

QCoro::Task<std::optional<common::PlanePoint>> KakaoMapView::screenPointForLatLng(common::GeoPoint point) {
  if (!page_ || !ready_) co_return std::nullopt;
  QVariant answer;
  try {
    answer = co_await page_->runScript(QStringLiteral("latLngToScreen(%1,%2)")
                                           .arg(googleNumber(point.latitude), googleNumber(point.longitude)));
  } catch (const platform::web::WebPageError&) {
    co_return std::nullopt;
  }
  const std::optional<common::PlanePoint> onPage = pagePointOfAnswer(answer.toString());
  if (!onPage) co_return std::nullopt;
  const QPoint global =
      mapToGlobal(QPoint(static_cast<int>(std::lround(onPage->x)), static_cast<int>(std::lround(onPage->y))));
  co_return common::PlanePoint{static_cast<double>(global.x()), static_cast<double>(global.y())};
}

void KakaoMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (shown_) shown_->setGeometry(rect());
}

}  // namespace orvane::map
