/*
 * Shows a weather map that runs as a script page in a web view and ties it to the shared map
 * controller. Calls go out as script text; messages come back through an outbox emptied by a
 * timer. The order is fixed: the page loads, its load marker triggers initWindy, and its "ready"
 * message triggers startSequence, which attaches the surface and sends the whole state. Until then
 * the send methods return early. A failed page is rebuilt once by itself, then a retry button
 * replaces it. Generation numbers keep late answers of an old page from acting on its successor.
 */
#include "map/surface/weather_map_surface.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/ports.h"
#include "common/format/js_string.h"
#include "common/widgets/controls/view_texts.h"
#include "map/engines/core/marker_send.h"
#include "map/engines/core/page_script.h"
#include "map/engines/core/page_message.h"
#include "map/engines/default_pin_image.h"
#include "map/state/map_surface_capabilities.h"
#include "map/surface/core/weather_map_script.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

// A page message can wait about this long before it is collected. A tick that finds the previous
// collection still running is skipped.
constexpr auto kPollInterval = std::chrono::milliseconds(200);
constexpr const char* kPageBaseUrl = "http://localhost/windy/";
const QColor kBackdrop(0x12, 0x22, 0x2F);

// Defines window.Orvane before the page's own scripts run; the messages wait
// in the outbox until the surface collects them. The load marker is an
// object, so no text message of the page can pass for it.
constexpr const char* kBridgeScript = R"(<script>
window.__orvaneOutbox = [];
window.Orvane = { postMessage: function (m) { window.__orvaneOutbox.push(m); } };
window.__orvaneTakeOutbox = function () { var o = window.__orvaneOutbox; window.__orvaneOutbox = []; return o; };
window.addEventListener('load', function () { window.__orvaneOutbox.push({ orvaneLoaded: true }); });
</script>)";

QString js(double value) { return QString::fromStdString(shortestReal(value)); }
// The result already carries its quotes, so callers put it into a call as it is.
QString jsQuoted(const std::string& text) { return common::quoteJsString(QString::fromStdString(text)); }

// Puts the bridge right behind "<head>", which is 6 characters long: a tag at position 15 gives
// position 21. Without an exact match it goes to the very start, still ahead of the page's
// scripts. An empty result means the page's text could not be read, and loadPage treats it as a
// failed load.
QString windyPageHtml(const QString& path) {
  QString html = mapPageResourceText(path);
  if (html.isEmpty()) return {};
  const qsizetype head = html.indexOf(QLatin1String("<head>"));
  const qsizetype at = head < 0 ? 0 : head + 6;
  html.insert(at, QString::fromLatin1(kBridgeScript));
  return html;
}

}  // namespace

// This selection and the two below live as long as the process, so a choice survives the surface
// and a later one starts with it.
platform::ValueNotifier<std::string>& weatherOverlaySelection() {
  static platform::ValueNotifier<std::string> selection{"satellite"};
  return selection;
}

// Nullopt means no model was picked; effectiveWeatherModel then settles what is sent, together
// with the overlay.
platform::ValueNotifier<std::optional<std::string>>& weatherModelSelection() {
  static platform::ValueNotifier<std::optional<std::string>> selection{std::nullopt};
  return selection;
}

platform::ValueNotifier<std::string>& weatherLevelSelection() {
  static platform::ValueNotifier<std::string> selection{"surface"};
  return selection;
}

// The arguments are positional, so their order has to match addMarker in the page. Base64 text
// contains no quote character, which is why the picture can stand between plain single quotes
// while the id and title go through jsQuoted.
QString weatherMapMarkerCall(const MapMarker& marker, const QByteArray& png) {
  const MarkerSendGeometry g = markerSendGeometry(marker);
  // Joined rather than formatted, so no text of the marker reads as a placeholder.
  const QStringList arguments{jsQuoted(marker.id),
                              js(marker.position.latitude),
                              js(marker.position.longitude),
                              jsQuoted(marker.title.value_or("")),
                              QStringLiteral("'data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
                                  QLatin1Char('\''),
                              js(g.width),
                              js(g.height),
                              js(g.anchorX),
                              js(g.anchorY),
                              js(marker.drawingOrder)};
  return QStringLiteral("addMarker(") + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
}

platform::web::WebNavigationDecision weatherMapNavigationPolicy(const platform::web::WebNavigationRequest& request) {
  return platform::web::openWebLinksInBrowser(request, "[home-map]");
}

// The key is read from here on each build and each page start, so a key filled in later takes
// effect with the next tap on the retry button.
WeatherMapSettings& weatherMapSettings() {
  static WeatherMapSettings settings;
  return settings;
}

WeatherMapRetryView::WeatherMapRetryView(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName("weather_map_retry_view");
  auto* column = new QVBoxLayout(this);
  auto* button = new QPushButton(common::appText(this, "raster_map_retry_tiles", QStringLiteral("Retry Map")), this);
  button->setObjectName("weather_map_retry_button");
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { background: #2B4458; color: #E3EEF6; border: none;"
                                       " border-radius: 18px; padding: 10px 22px; min-height: 16px; font-weight: 600; }"
                                       "QPushButton:hover { background: #35536B; }"));
  column->addStretch();
  column->addWidget(button, 0, Qt::AlignCenter);
  column->addStretch();
  connect(button, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
    if (onRetry) onRetry();
  });
}

void WeatherMapRetryView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kBackdrop); }

// The listeners call the send methods, which do nothing until the page is ready, so they can be
// set up before a page exists. buildView comes last because it may fail at once and use the
// members prepared above.
WindyMapSurfaceState::WindyMapSurfaceState(WindyMapSurface config, QWidget* parent, HomeMapController& controller)
    : QWidget(parent), config_(std::move(config)), controller_(controller), page_(*this, "[home-map] weather map") {
  setObjectName("windy_map_surface");
  QPalette backdrop = palette();
  backdrop.setColor(QPalette::Window, kBackdrop);
  setPalette(backdrop);
  setAutoFillBackground(true);
  pollTimer_.setInterval(kPollInterval);
  connect(&pollTimer_, &QTimer::timeout, this, [this] {
    // One collection at a time: the flag is set when pollPage starts and keeps a slow answer from
    // being overtaken by the next tick.
    if (!polling_) platform::runDetached(pollPage(page_.generation()));
  });
  // The notification does not say what changed, so markers and shapes are both offered; each
  // method compares with what it last sent and drops an unchanged set.
  controllerListener_ = controller_.addListener([this] {
    pushWeatherMapMarkers();
    sendMapVectors();
  });
  overlayListener_ = weatherOverlaySelection().addListener([this] { sendWeatherOverlay(); });
  modelListener_ = weatherModelSelection().addListener([this] { sendWeatherModel(); });
  levelListener_ = weatherLevelSelection().addListener([this] { sendWeatherLevel(); });
  insetListener_ = controller_.obstructions().bottomInset().addListener([this] { sendBottomInset(); });
  skyListener_ = common::PlanningContext::instance().skyBodyPositions().addListener([this] { sendPlanningHour(); });
  locationListener_ = common::LocationService::instance().addListener([this] { followDeviceOnWeatherMap(); });
  buildView();
}

// The listeners capture this and their sources can live longer, so they are removed here. The
// camera is released only if startSequence got as far as attaching the surface.
WindyMapSurfaceState::~WindyMapSurfaceState() {
  pollTimer_.stop();
  unregisterMapSurfaceCapabilities(this);
  controllerListener_.remove();
  overlayListener_.remove();
  modelListener_.remove();
  levelListener_.remove();
  insetListener_.remove();
  skyListener_.remove();
  locationListener_.remove();
  if (attached_) controller_.camera().detachMapView(*this);
}

// Replaces the current view with either a new page or the retry view, depending on loadFailed_ and
// the service key. On a rebuild the caller advances the generation first, so work started for the
// old page can tell that it is out of date.
void WindyMapSurfaceState::buildView() {
  pollTimer_.stop();
  // A collection from the old page returns without clearing this flag, so it is cleared here;
  // otherwise the new page would never be polled.
  polling_ = false;
  // Dropping the page may already destroy its view. The QPointer is null then, and the delete
  // below does nothing instead of deleting twice.
  const QPointer<QWidget> old = view_;
  view_ = nullptr;
  page_.drop();
  delete old;
  if (!loadFailed_ && weatherMapSettings().serviceKey.empty()) {
    // Nothing to start the service with: the retry view stands in, and the
    // page is never loaded.
    platform::logLine("[home-map] weather map has no service key");
    loadFailed_ = true;
    // Counts the automatic retry as used: a page built after a tap on the button shows the retry
    // view again at its first failure.
    retriedOnce_ = true;
  }
  if (loadFailed_) {
    view_ = new WeatherMapRetryView([this] { retryWindyPage(); }, this);
  } else {
    try {
      page_.create(config_.createPage);
    } catch (const platform::web::WebPageError& error) {
      platform::logLine(std::string("[home-map] weather map has no web page: ") + error.what());
      loadFailed_ = true;
      retriedOnce_ = true;
      view_ = new WeatherMapRetryView([this] { retryWindyPage(); }, this);
    }
    if (platform::web::WebPageHost* page = page_.host()) {
      // The callback compares this number with the current one when its timer fires. If the page
      // was replaced meanwhile, say generation 3 by 4, the report about the old one is ignored.
      const int generation = page_.generation();
      page->setHooks({.navigationPolicy = weatherMapNavigationPolicy,
                      .onRendererGone = [this, generation](const std::optional<QString>&) {
                        // The page shows nothing until it is loaded again; not
                        // from inside the dying page's own signal.
                        QTimer::singleShot(0, this, [this, generation] {
                          if (generation == page_.generation()) onWindyPageLoadFailed("its rendering process ended");
                        });
                      }});
      view_ = page->view();
      // view_ is set before the load starts, because a missing page fails without waiting and
      // calls buildView again from inside this call. The lines below then size whichever view is
      // in place afterwards.
      platform::runDetached(loadPage());
    }
  }
  if (view_) {
    view_->setGeometry(rect());
    view_->show();
  }
}

QCoro::Task<> WindyMapSurfaceState::loadPage() {
  const QString html = windyPageHtml(config_.pagePath);
  if (html.isEmpty()) {
    onWindyPageLoadFailed("the page is missing from the application");
    co_return;
  }
  // A failure arrives through the callback, which rebuilds the view. Polling starts only after a
  // successful load, when there is an outbox to empty.
  const bool loaded = co_await page_.loadHtml(html, QUrl(QString::fromLatin1(kPageBaseUrl)),
                                              [this](const std::string& why) { onWindyPageLoadFailed(why); });
  if (loaded) pollTimer_.start();
}

// Fetches the waiting messages and handles them in the order the page sent them. The generation is
// that of the page being asked, so an answer that comes after a rebuild is thrown away.
QCoro::Task<> WindyMapSurfaceState::pollPage(int generation) {
  // Taken before the first wait, since the surface may be gone afterwards. The tests below check
  // the token first and read members only if it is still valid.
  const std::weak_ptr<bool> alive = page_.aliveToken();
  polling_ = true;
  QVariant outbox;
  try {
    // The page swaps its outbox for an empty list as it hands it over, so a message is delivered
    // once. If the bridge is not defined, the script gives an empty list instead of an error.
    outbox = co_await page_.host()->runScript(
        QStringLiteral("window.__orvaneTakeOutbox ? window.__orvaneTakeOutbox() : []"));
  } catch (const platform::web::WebPageError& error) {
    if (alive.expired() || generation != page_.generation()) co_return;
    polling_ = false;
    onWindyPageLoadFailed(error.what());
    co_return;
  }
  if (alive.expired() || generation != page_.generation()) co_return;
  polling_ = false;
  for (const QVariant& item : outbox.toList()) {
    // Tested again for each message, because handling one can rebuild the page or destroy the
    // surface. The rest of the list belongs to the old page and is dropped.
    if (alive.expired() || generation != page_.generation()) co_return;
    if (item.typeId() == QMetaType::QString) {
      onWindyPageMessage(item.toString());
    } else if (item.toMap().value(QStringLiteral("orvaneLoaded")).toBool()) {
      startWindyPage();
    }
  }
}

// The first failure sets retriedOnce_ and loads the page again; the second sets loadFailed_, and
// buildView shows the retry button. The generation moves on before the rebuild, so polls and
// timers of the failed page no longer count.
void WindyMapSurfaceState::onWindyPageLoadFailed(const std::string& why) {
  platform::logLine("[home-map] weather map page failed: " + why);
  lastSentHour_.reset();
  if (!retriedOnce_) {
    retriedOnce_ = true;
  } else {
    loadFailed_ = true;
  }
  page_.advanceGeneration();
  buildView();
}

// Clears loadFailed_ but leaves retriedOnce_ set, so a tap buys one attempt. buildView checks the
// service key again on the way.
void WindyMapSurfaceState::retryWindyPage() {
  loadFailed_ = false;
  page_.advanceGeneration();
  buildView();
}

// Picks the opening camera in order: the last one the page reported, the controller's pending one,
// then the device or demo position. A page rebuilt after showing zoom 9 therefore opens at the
// same place and zoom. If none is available, the centre stays at 0, 0 and the zoom at 11.
void WindyMapSurfaceState::startWindyPage() {
  const std::string& key = weatherMapSettings().serviceKey;
  common::GeoPoint centre{};
  double zoom = 11;
  if (lastPageCenter_) {
    centre = *lastPageCenter_;
    if (lastPageZoom_) zoom = *lastPageZoom_;
  } else if (const auto pending = controller_.camera().pendingCamera()) {
    centre = pending->target;
    zoom = lastPageZoom_.value_or(pending->zoom);
  } else if (common::context::mapStartServicesPort.filled() &&
             common::context::mapStartServicesPort.get().deviceLatLngOrDemo) {
    centre = common::context::mapStartServicesPort.get().deviceLatLngOrDemo();
    if (lastPageZoom_) zoom = *lastPageZoom_;
  }
  // The one call sent before the page is ready: it makes the page ready.
  page_.runNow(QStringLiteral("initWindy('%1', %2, %3, %4, %5)")
          .arg(QString::fromStdString(key), js(centre.latitude), js(centre.longitude), js(zoom),
               jsQuoted(weatherOverlaySelection().value())));
}

// Text that readMessage cannot turn into a message is ignored, and so is an unknown type. Movement
// updates the camera values continuously, while the map revision is raised only at "idle", when
// the movement has ended.
void WindyMapSurfaceState::onWindyPageMessage(const QString& text) {
  const std::optional<PageMessage> message = page_.readMessage(text, "weather map page");
  if (!message) return;
  const std::string& type = message->type;
  const nlohmann::json& data = message->data;
  if (type == "ready") {
    startSequence(data);
  } else if (type == "move" || type == "moveStart") {
    readPageCamera(data);
    controller_.camera().setCameraTarget(lastPageCenter_);
    controller_.camera().setCameraZoom(lastPageZoom_);
    controller_.camera().publishCameraOrientation(0, 0);
  } else if (type == "idle") {
    readPageCamera(data);
    controller_.camera().setCameraTarget(lastPageCenter_);
    controller_.camera().setCameraZoom(lastPageZoom_);
    controller_.camera().bumpHomeMapRevision();
  } else if (type == "click") {
    handleClick(data);
  } else if (type == "markerTap") {
    // A message without an id looks for the empty id and normally finds nothing, as does a tap on
    // a marker that has been removed meanwhile.
    const auto found = controller_.items().markers().find(pageText(data, "id").value_or(""));
    if (found != controller_.items().markers().end() && found->second.onTap) {
      // The handler is copied first because it may change the markers, which could destroy the
      // entry it is stored in while it runs.
      const auto onTap = found->second.onTap;
      onTap();
    }
  }
}

// Centre and zoom are taken together or not at all: a message that lacks one of them leaves the
// previous pair in place, so the two stay from the same moment.
void WindyMapSurfaceState::readPageCamera(const nlohmann::json& data) {
  const auto point = pageLatLng(data);
  const auto zoom = pageNumber(data, "zoom");
  if (!point || !zoom) return;
  lastPageCenter_ = *point;
  lastPageZoom_ = *zoom;
}

// Runs on the page's "ready" message and brings a new page up to date. The ready flag has to be
// set before the sends below, which return early without it. The camera is read first, so the
// controller gets the page's own position before the surface is attached.
void WindyMapSurfaceState::startSequence(const nlohmann::json& data) {
  readPageCamera(data);
  page_.setReady(true);
  controller_.camera().setCameraTarget(lastPageCenter_);
  controller_.camera().setCameraZoom(lastPageZoom_);
  controller_.camera().attachMapView(*this);
  attached_ = true;
  registerMapSurfaceCapabilities(this, MapSurfaceCapabilities{});
  controller_.camera().publishCameraOrientation(0, 0);
  // Forgets what the previous page was sent. Without this, unchanged markers and shapes would be
  // taken as already shown and the new page would stay without them. The marker text begins with
  // clearMarkers(), so it differs from the empty string even with no markers.
  lastMarkers_.clear();
  lastVectors_.clear();
  // A new page knows neither the hour nor the device position yet.
  lastSentHour_.reset();
  followedDevice_.reset();
  pushWeatherMapMarkers();
  sendMapVectors();
  sendWeatherModel();
  sendWeatherLevel();
  sendPlanningHour();
  sendBottomInset();
  followDeviceOnWeatherMap();
  controller_.camera().bumpHomeMapRevision();
}

// The tap is first offered to the port, and if it is taken there, nothing else happens. Otherwise
// the selections are cleared and the surface's own handler runs, also when the message carries no
// usable point.
void WindyMapSurfaceState::handleClick(const nlohmann::json& data) {
  const auto point = pageLatLng(data);
  const HomeMapSurfacePort& port = homeMapSurfacePort.get();
  if (point && port.offerTap && port.offerTap(*point)) return;
  if (port.clearHomeSelections) port.clearHomeSelections();
  if (config_.onTap) config_.onTap();
}

void WindyMapSurfaceState::run(const QString& script) { page_.run(script); }

// Sends the complete set and no differences: a clearing call, then one addMarker per marker. Two
// markers make three calls, and their joined text serves as the signature that tells whether
// anything changed.
void WindyMapSurfaceState::pushWeatherMapMarkers() {
  if (!page_.ready() || !page_.host()) return;
  QStringList calls{QStringLiteral("clearMarkers()")};
  for (const auto& [id, marker] : controller_.items().markers()) {
    const std::string& own = markerPicture(marker);
    // A marker without a picture of its own gets the default pin in its hue.
    calls << weatherMapMarkerCall(marker, own.empty() ? defaultPinImage(marker.hue) : QByteArray::fromStdString(own));
  }
  const std::string signature = calls.join('\n').toStdString();
  if (signature == lastMarkers_) return;
  lastMarkers_ = signature;
  markerCalls_ = std::move(calls);
  // The callback reads markerCalls_ when it runs, so a sync that starts later works with the
  // newest list.
  platform::runDetached(page_.requestMarkerSync([this] { return syncWeatherMapMarkers(markerCalls_); }));
}

// The list is taken by value, so a newer set stored in markerCalls_ during a wait does not disturb
// this loop. A call that fails is logged and the next one still runs, so one bad marker does not
// hide the others.
QCoro::Task<> WindyMapSurfaceState::syncWeatherMapMarkers(QStringList calls) {
  const std::weak_ptr<bool> alive = page_.aliveToken();
  // One call after the other, each awaited, so the page never adds a marker
  // before the clearing has run.
  for (const QString& call : calls) {
    if (alive.expired()) co_return;
    // If the page is lost or no longer ready, the rest is given up; startSequence sends the full
    // set again to the next page.
    if (!page_.ready() || !page_.host()) break;
    try {
      co_await page_.host()->runScript(call);
    } catch (const platform::web::WebPageError& error) {
      if (alive.expired()) co_return;
      platform::logLine(std::string("[home-map] weather map marker call failed: ") + error.what());
    }
  }
}

// Gathers the shapes of all owners into one text and replaces the whole drawing, so a removed
// shape vanishes because it is missing from the new text. The JSON goes to the page as a quoted
// string.
void WindyMapSurfaceState::sendMapVectors() {
  if (!page_.ready() || !page_.host()) return;
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  for (const auto& [owner, shapes] : controller_.items().overlayShapes()) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    polygons.insert(polygons.end(), shapes.polygons.begin(), shapes.polygons.end());
  }
  std::string json = weatherVectorsJson(polylines, polygons);
  if (json == lastVectors_) return;
  lastVectors_ = json;
  run(QStringLiteral("setVectors(%1)").arg(jsQuoted(json)));
}

// A level picked while the overlay takes none is not sent. It stays in the selection and goes out
// when sendWeatherOverlay switches to an overlay that uses it.
void WindyMapSurfaceState::sendWeatherLevel() {
  if (!page_.ready() || !weatherOverlayTakesLevel(weatherOverlaySelection().value())) return;
  run(QStringLiteral("setLevel(%1)").arg(jsQuoted(weatherLevelSelection().value())));
}

void WindyMapSurfaceState::sendWeatherModel() {
  if (!page_.ready()) return;
  run(QStringLiteral("setProduct(%1)")
          .arg(jsQuoted(effectiveWeatherModel(weatherOverlaySelection().value(), weatherModelSelection().value()))));
}

// The overlay goes first, since the level and the model depend on it: the level may not apply at
// all, and the effective model is worked out anew for the new overlay.
void WindyMapSurfaceState::sendWeatherOverlay() {
  if (!page_.ready()) return;
  run(QStringLiteral("setOverlay(%1)").arg(jsQuoted(weatherOverlaySelection().value())));
  sendWeatherLevel();
  sendWeatherModel();
}

void WindyMapSurfaceState::sendPlanningHour() {
  if (!page_.ready()) return;
  const std::int64_t hour =
      roundToWholeHour(common::PlanningContext::instance().skyBodyPositions().time().millisecondsSinceEpoch());
  // Two moments that round to the same hour cause one call. After a reset the stored hour is empty
  // and differs from every value, so the next one is sent.
  if (hour == lastSentHour_) return;
  lastSentHour_ = hour;
  run(QStringLiteral("setTime(%1)").arg(hour));
}

void WindyMapSurfaceState::sendBottomInset() {
  if (!page_.ready()) return;
  // The page gets a whole number: 56.4 is sent as 56 and 56.5 as 57.
  run(QStringLiteral("setBottomInset(%1)").arg(std::lround(controller_.obstructions().bottomInset().value())));
}

// Moves the map to a device position it has not followed yet. A notification that repeats the same
// position is ignored, so it does not pull the map back after the user has moved it. Exactly 0, 0
// counts as no position.
void WindyMapSurfaceState::followDeviceOnWeatherMap() {
  const common::LocationService& service = common::LocationService::instance();
  if (!page_.ready() || !service.hasDevicePosition) return;
  const common::GeoPoint position{service.deviceLatitude, service.deviceLongitude};
  if ((position.latitude == 0 && position.longitude == 0) || followedDevice_ == position) return;
  followedDevice_ = position;
  moveCamera({.target = position, .animate = true});
}

// Without a target only the zoom changes, around the present centre; with neither, nothing is
// sent. With a target but no zoom the last reported zoom is kept, so a page at 8.5 stays at 8.5,
// and 11 is used before the first report.
void WindyMapSurfaceState::moveCamera(const HomeMapCamera::CameraMove& move) {
  if (!move.target) {
    if (move.zoom) run(QStringLiteral("setZoomAtCenter(%1)").arg(js(*move.zoom)));
    return;
  }
  const double zoom = move.zoom.value_or(lastPageZoom_.value_or(11));
  run(QStringLiteral("%1(%2, %3, %4)")
          .arg(move.animate ? QStringLiteral("animateTo") : QStringLiteral("moveTo"), js(move.target->latitude),
               js(move.target->longitude), js(zoom)));
}

QCoro::Task<std::optional<common::PlanePoint>> WindyMapSurfaceState::latLngToScreen(common::GeoPoint point) {
  return page_.pagePoint(QString::fromStdString(googleCall("latLngToScreen", {point.latitude, point.longitude})));
}

// pagePoint returns a plain pair of numbers: here x holds the latitude and y the longitude. No
// answer from the page becomes nullopt.
QCoro::Task<std::optional<common::GeoPoint>> WindyMapSurfaceState::screenToLatLng(common::PlanePoint offset) {
  QString script = QString::fromStdString(googleCall("screenToLatLng", {offset.x, offset.y}));
  const auto answer = co_await page_.pagePoint(std::move(script));
  if (!answer) co_return std::nullopt;
  co_return common::GeoPoint{answer->x, answer->y};
}

// Asks the page the same question as latLngToScreen, but has the answer turned from the page's
// coordinates into global ones.
QCoro::Task<std::optional<common::PlanePoint>> WindyMapSurfaceState::screenPointForLatLng(common::GeoPoint point) {
  return page_.globalPoint(QString::fromStdString(googleCall("latLngToScreen", {point.latitude, point.longitude})));
}

// The reverse way: the global point is made local to the page first, because the page knows only
// its own coordinates.
QCoro::Task<std::optional<common::GeoPoint>> WindyMapSurfaceState::latLngAtScreenPoint(common::PlanePoint point) {
  return screenToLatLng(page_.localPoint(point));
}

// The view is not in a layout, so its size has to be passed on by hand here, as buildView does for
// a new one.
void WindyMapSurfaceState::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->setGeometry(rect());
}

}  // namespace orvane::map
