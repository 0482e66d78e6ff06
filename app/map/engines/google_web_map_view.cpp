#include "map/engines/google_web_map_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(250);
constexpr const char* kPagePath = ":/google/google_map.html";
constexpr const char* kPageBaseUrl = "http://localhost/";

QString number(double value) { return QString::number(value, 'g', 17); }

std::optional<double> numberMember(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

}  // namespace

QString googleWebMapPage(const QString& scriptHost, const QString& key, common::GeoPoint centre, double zoom) {
  QFile file(QString::fromLatin1(kPagePath));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString page = QString::fromUtf8(file.readAll());
  page.replace(QLatin1String("__ORVANE_SCRIPT_HOST__"), scriptHost);
  page.replace(QLatin1String("__ORVANE_KEY__"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
  page.replace(QLatin1String("__ORVANE_LAT__"), number(centre.latitude));
  page.replace(QLatin1String("__ORVANE_LNG__"), number(centre.longitude));
  page.replace(QLatin1String("__ORVANE_ZOOM__"), number(zoom));
  return page;
}

GoogleWebMapView::GoogleWebMapView(GoogleWebMap config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  setAutoFillBackground(true);
  pollTimer_.setInterval(kPollInterval);
  QObject::connect(&pollTimer_, &QTimer::timeout, this, [this] {
    if (!polling_) platform::runDetached(pollPage());
  });
  // Failures are reported from the event loop, after the caller has kept the view.
  QTimer::singleShot(0, this, [this] {
    if (config_.key.trimmed().isEmpty()) {
      fail(QStringLiteral("MissingKeyMapError: no Google Maps key is set"));
      return;
    }
    if (!platform::web::hasWebPageHostFactory()) {
      fail(QStringLiteral("no web engine in this build"));
      return;
    }
    page_ = platform::web::createWebPageHost(this);
    layout()->addWidget(page_->view());
    platform::runDetached(loadPage());
  });
}

GoogleWebMapView::~GoogleWebMapView() {
  *alive_ = false;
  if (attached_) controller_.detachMapView(*this);
}

QCoro::Task<> GoogleWebMapView::loadPage() {
  const std::weak_ptr<bool> alive = alive_;
  const auto pending = controller_.pendingCamera();
  const common::GeoPoint centre = pending ? pending->target : common::GeoPoint{35.0, 105.0};
  const double zoom = pending ? pending->zoom : 4.0;
  const QString html = googleWebMapPage(config_.scriptHost, config_.key, centre, zoom);
  if (html.isEmpty()) {
    fail(QStringLiteral("the map page is missing from the application"));
    co_return;
  }
  try {
    co_await page_->loadHtml(html, QUrl(QString::fromLatin1(kPageBaseUrl)));
  } catch (const platform::web::WebPageError& error) {
    if (alive.expired()) co_return;
    fail(QStringLiteral("page load failed: ") + QString::fromUtf8(error.what()));
    co_return;
  }
  if (alive.expired()) co_return;
  pollTimer_.start();
}

QCoro::Task<> GoogleWebMapView::pollPage() {
  const std::weak_ptr<bool> alive = alive_;
  polling_ = true;
  QVariant events;
  try {
    events = co_await page_->runScript(
        QStringLiteral("window.__orvaneTakeEvents ? window.__orvaneTakeEvents() : '[]'"));
  } catch (const platform::web::WebPageError& error) {
    if (alive.expired()) co_return;
    polling_ = false;
    platform::logLine(std::string("[home-map] Google page events unreadable: ") + error.what());
    co_return;
  }
  if (alive.expired()) co_return;
  polling_ = false;
  takePageEvents(events.toString());
}

void GoogleWebMapView::takePageEvents(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) {
    if (!json.isEmpty()) {
      platform::logLine("[home-map] Google page sent unreadable events: " + error.errorString().toStdString());
    }
    return;
  }
  const std::weak_ptr<bool> alive = alive_;
  for (const QJsonValue& value : document.array()) {
    if (alive.expired() || failed_) return;
    const QJsonObject event = value.toObject();
    const QString type = event.value(QLatin1String("type")).toString();
    const QJsonObject data = event.value(QLatin1String("data")).toObject();
    if (type == QLatin1String("pageLoaded") || type == QLatin1String("scriptLoaded")) {
      if (config_.onProgress) config_.onProgress();
    } else if (type == QLatin1String("failure")) {
      fail(data.value(QLatin1String("reason")).toString());
    } else if (type == QLatin1String("ready")) {
      if (ready_) continue;
      ready_ = true;
      controller_.attachMapView(*this, false);
      attached_ = true;
      if (config_.onReady) config_.onReady();
    } else if (type == QLatin1String("idle")) {
      const auto lat = numberMember(data, "lat");
      const auto lng = numberMember(data, "lng");
      const auto zoom = numberMember(data, "zoom");
      if (!lat || !lng || !zoom) continue;
      target_ = common::GeoPoint{*lat, *lng};
      zoom_ = *zoom;
      controller_.setCameraTarget(target_);
      controller_.setCameraZoom(zoom_);
      controller_.bumpHomeMapRevision();
    } else if (type == QLatin1String("click")) {
      const auto lat = numberMember(data, "lat");
      const auto lng = numberMember(data, "lng");
      if (lat && lng && config_.onTap) config_.onTap(common::GeoPoint{*lat, *lng});
    }
  }
}

void GoogleWebMapView::fail(const QString& reason) {
  if (failed_) return;
  failed_ = true;
  pollTimer_.stop();
  if (config_.onFailure) config_.onFailure(reason);
}

void GoogleWebMapView::run(const QString& script) {
  if (!page_ || !ready_) return;
  platform::runDetached([](platform::web::WebPageHost* page, QString text, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const platform::web::WebPageError& error) {
      if (!alive.expired()) platform::logLine(std::string("[home-map] Google page script failed: ") + error.what());
    }
  }(page_.get(), script, alive_));
}

void GoogleWebMapView::moveCamera(const HomeMapController::CameraMove& move) {
  const QString lat = move.target ? number(move.target->latitude) : QStringLiteral("null");
  const QString lng = move.target ? number(move.target->longitude) : QStringLiteral("null");
  const QString zoom = move.zoom ? number(*move.zoom) : QStringLiteral("null");
  run(QStringLiteral("orvaneMoveTo(%1, %2, %3, %4)")
          .arg(lat, lng, zoom, move.animate ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<std::optional<common::PlanePoint>> GoogleWebMapView::screenPointForLatLng(common::GeoPoint) {
  // The page does not project points for the application.
  co_return std::nullopt;
}

}  // namespace orvane::map
