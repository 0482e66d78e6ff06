/*
 * Shows a web page with 3D tiles inside a widget and keeps that page in step with the view's
 * configuration. The constructor starts the asset server; when that ends, the web view is made and
 * its page loaded, init sends the first values, and the page's ready message creates the bridge
 * that carries later changes. Messages from the page come back through handleMessage, which
 * updates the status badge and calls the configured callbacks. A lost renderer is replaced once by
 * a new page, with a generation number separating old hooks from new ones. Detached work holds a
 * shared flag that dispose clears, and tests it before using the view.
 */
#include "user_data/threed_tiles/three_d_tiles_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <exception>
#include <variant>

#include "common/terrain/geoid_grid_loader.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"
#include "user_data/threed_tiles/core/three_d_tiles_camera.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_scripts.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"
#include "user_data/threed_tiles/three_d_tiles_view_bridge.h"

namespace orvane::user_data {
namespace {

namespace page = three_d_tiles_page;

// Gives the page the global object its messages go through.
constexpr const char* kMessageScript = R"(
window.Orvane = {
  postMessage: function (message) { window.orvaneHost.callHandler('Orvane', message); }
};)";

// The word "terminated" matters: fail searches the text for it to decide whether the page is made
// anew.
constexpr const char* kTerminated = "Google 3D WebView terminated.";

// The grid is read once per process and kept.
const std::optional<common::GeoidGrid>& sharedGeoidGrid() {
  // An empty result is kept as well, so a grid that could not be loaded is not tried again in this
  // process.
  static const std::optional<common::GeoidGrid> grid = common::loadGeoidGrid();
  return grid;
}

// The height sent is the normalised height plus the geoid height: 100 with a geoid height of 47
// goes out as 147, and the 47 is sent beside it.
ThreeDTilesObserver observerOf(const ThreeDTilesViewConfig& config, double geoid) {
  return {config.latitude, config.longitude, normalisedThreeDTilesHeight(config.height) + geoid, geoid,
          normalisedThreeDTilesLiftEye(config.liftEye)};
}

// The skyline is asked for only when someone listens for it, whatever the skyline flag says.
ThreeDTilesCamera cameraOf(const ThreeDTilesViewConfig& config) {
  return {normalisedThreeDTilesHeading(config.heading), normalisedThreeDTilesPitch(config.pitch),
          normalisedThreeDTilesVerticalFov(config.verticalFov), config.skyline && config.onSkyline != nullptr,
          normalisedThreeDTilesFrameWidth(config.frameWidthFraction)};
}

bool startsWith(const QString& text, const QString& prefix) { return text.startsWith(prefix); }

// The built-in status badge: a small spinner and the text on a dark pill.
QWidget* statusBadge(QWidget* parent, const QString& text) {
  auto* badge = new QWidget(parent);
  badge->setObjectName(QStringLiteral("g3d_status"));
  badge->setAttribute(Qt::WA_StyledBackground);
  // The selector names the badge itself, so the dark pill is not drawn again behind the label and
  // the spinner.
  badge->setStyleSheet(QStringLiteral("#g3d_status{background:rgba(0,0,0,150);border-radius:14px;}"
                                      "QLabel{color:white;}"));
  auto* row = new QHBoxLayout(badge);
  row->setContentsMargins(12, 6, 14, 6);
  row->addWidget(new common::LoadingSpinner(16, 2, QColor(Qt::white), badge));
  auto* label = new QLabel(text, badge);
  label->setObjectName(QStringLiteral("g3d_status_text"));
  row->addWidget(label);
  return badge;
}

// Holds the page by shared pointer until the script ends, so the view may let go of it meanwhile.
// A failed script is logged and goes no further, as the callers run it detached or go on
// regardless.
QCoro::Task<> runIgnoringFailure(std::shared_ptr<platform::web::WebPageHost> host, QString script) {
  try {
    co_await host->runScript(std::move(script));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[g3d] page script ignored: ") + error.what());
  }
}

// The goodbye for a page that has no bridge, for instance one closed before it reported ready. The
// script is awaited first, because it needs the page still loaded.
QCoro::Task<> disposeWithoutBridge(std::shared_ptr<platform::web::WebPageHost> host) {
  co_await runIgnoringFailure(host, QString::fromLatin1(kThreeDTilesDisposeScript));
  co_await unloadThreeDTilesPage(std::move(host));
}

}  // namespace

ThreeDTilesView::ThreeDTilesView(ThreeDTilesViewConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("three_d_tiles_view"));
  const ThreeDTilesViewServices& services = threeDTilesViewServicesPort.get();
  if (services.markLiveWebView) services.markLiveWebView(kThreeDTilesLiveWebView, true);
  geoid_ = sharedGeoidGrid();
  // Put off until after a frame, so onProgress is not called from inside the constructor. The flag
  // is read before any member, since the view may be gone by then.
  platform::FrameScheduler::instance().addPostFrameCallback([this, alive = alive_] {
    if (*alive && !disposed_ && !ready_) progress(1, 0);
  });
  // Asks for a frame, so that the callback above does not depend on something else causing one.
  platform::FrameScheduler::instance().scheduleFrame();
  rebuild();
  platform::runDetached(startAssetServer());
}

ThreeDTilesView::~ThreeDTilesView() { dispose(); }

// A start that fails or answers false still leads to a web view, which then loads the page from
// its asset address. The one acquire made here is matched by the release in dispose.
QCoro::Task<> ThreeDTilesView::startAssetServer() {
  const std::shared_ptr<bool> alive = alive_;
  bool up = false;
  try {
    // The callback captures nothing of this view, because the server is shared by the process and
    // may call it after the view has gone.
    up = co_await acquireAssetServer([] {
      if (const auto& record = threeDTilesViewServicesPort.get().recordProviderUsage) {
        platform::runDetached(record("google_3d_tiles"));
      }
    });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[g3d] the asset server did not start: ") + error.what());
  }
  if (!*alive || disposed_) co_return;
  // Three states are told apart: empty while the start is under way, then true or false. rebuild
  // asks whether it has ended, and pageUrl asks how.
  assetServerUp_ = up;
  createWebView();
  rebuild();
}

QString ThreeDTilesView::pageUrl() const {
  if (assetServerUp_.value_or(false)) {
    return QString::fromStdString(rootProxyOrigin()) + QString::fromLatin1(kThreeDTilesPagePath);
  }
  return QString::fromLatin1(kThreeDTilesPageAsset);
}

// Frames inside the page may go anywhere. The main frame may go to addresses that begin with the
// server's page address while the server is up, and to schemes other than http and https, which
// covers the page asset.
bool ThreeDTilesView::allowsNavigation(const QUrl& url, bool mainFrame) const {
  const QString address = url.toString();
  if (!mainFrame) return true;
  if (assetServerUp_.value_or(false) && startsWith(address, pageUrl())) return true;
  return !(startsWith(address, QStringLiteral("http://")) || startsWith(address, QStringLiteral("https://")));
}

void ThreeDTilesView::createWebView() {
  std::unique_ptr<platform::web::WebPageHost> created;
  try {
    created = platform::web::createWebPageHost(this);
  } catch (const std::exception& error) {
    // page_ stays empty on this path; the methods that use it test it first.
    reportLoadFailure(std::string("Google 3D page failed to load: ") + error.what());
    return;
  }
  page_ = std::shared_ptr<platform::web::WebPageHost>(std::move(created));
  platform::web::WebPageHost& host = *page_;
  host.view()->setObjectName(QStringLiteral("g3d_web_view"));
  // Registered before the load, so that window.Orvane exists when the page's own scripts look for
  // it.
  host.addUserScript(QString::fromLatin1(kMessageScript));
  host.setMediaPlaybackRequiresUserGesture(false);
  const std::shared_ptr<bool> alive = alive_;
  host.addScriptHandler(QStringLiteral("Orvane"), [this, alive](QVariantList arguments) -> QCoro::Task<QVariant> {
    if (*alive) handleMessage(arguments);
    co_return QVariant();
  });
  // Taken by value, so these hooks keep the number they were made with. When fail raises it from,
  // say, 0 to 1, the hooks of the first page compare 0 with 1 and do nothing.
  const int generation = generation_;
  // A hook of a replaced web view belongs to no page of this view.
  auto current = [this, alive, generation] { return *alive && generation == generation_; };
  platform::web::WebPageHooks hooks;
  hooks.navigationPolicy = [this, current](const platform::web::WebNavigationRequest& request) {
    if (!current()) return platform::web::WebNavigationDecision::cancel;
    return allowsNavigation(request.url, request.mainFrame) ? platform::web::WebNavigationDecision::allow
                                                            : platform::web::WebNavigationDecision::cancel;
  };
  // A load that ended badly is passed over here; the two error hooks below report it.
  hooks.onLoadFinished = [this, current](bool ok) {
    if (current() && ok) pageLoadStopped();
  };
  hooks.onHttpError = [this, current](const QUrl&, int status) {
    if (current()) reportLoadFailure("Google 3D page HTTP " + std::to_string(status));
  };
  hooks.onLoadError = [this, current](const QUrl&, int code, const QString& description) {
    // -3 is the engine's cancelled load; an HTTP status comes through onHttpError.
    if (!current() || code == -3 || (code >= 400 && code < 600)) return;
    reportLoadFailure("Google 3D page failed to load: " + description.toStdString());
  };
  hooks.onRendererGone = [this, current](const std::optional<QString>&) {
    if (current() && !disposed_) fail(kTerminated);
  };
  host.setHooks(std::move(hooks));
  host.view()->setGeometry(rect());
  host.view()->show();
  const QUrl url(pageUrl());
  // The lambda is a coroutine without captures: its arguments are kept in the coroutine's own
  // frame, while captures would vanish with the lambda when this method returns.
  auto load = [](std::shared_ptr<platform::web::WebPageHost> page, QUrl address) -> QCoro::Task<> {
    co_await page->load(std::move(address));
  };
  platform::runDetached(load(page_, url));
}

// Replaces the status widget to fit the current state, and is called after each change of
// statusText_ or assetServerUp_. The old widget is taken away even when no new one follows.
void ThreeDTilesView::rebuild() {
  if (status_) {
    // Gone from the view at once; deleted later, as a message may be mid-call.
    status_->hide();
    status_->setParent(nullptr);
    status_->deleteLater();
  }
  status_ = nullptr;
  if (disposed_) return;
  const bool serverKnown = assetServerUp_.has_value();
  // Before the server start has ended only a custom builder shows something, and it gets an empty
  // text. Afterwards a widget appears only while there is a status text.
  if (!serverKnown && !config_.statusBuilder) return;
  if (serverKnown && !statusText_) return;
  const QString text = statusText_.value_or(QString());
  status_ = config_.statusBuilder ? config_.statusBuilder(this, text) : statusBadge(this, text);
  if (!status_) return;
  status_->adjustSize();
  // A custom widget covers the whole view, while the badge keeps its own size in the middle: 120
  // wide in a view of 800, it starts at 340.
  if (config_.statusBuilder) {
    status_->setGeometry(rect());
  } else {
    status_->move((width() - status_->width()) / 2, (height() - status_->height()) / 2);
  }
  status_->show();
  status_->raise();
}

// No layout manages the page or the status widget, so both are placed by hand here as in
// createWebView and rebuild.
void ThreeDTilesView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_ && page_->view()) page_->view()->setGeometry(rect());
  if (status_) {
    if (config_.statusBuilder) {
      status_->setGeometry(rect());
    } else {
      status_->move((width() - status_->width()) / 2, (height() - status_->height()) / 2);
    }
  }
}

// Built from the current configuration. A skyline or sky coverage report that carries another key
// was made for an earlier camera and is dropped.
std::string ThreeDTilesView::cameraKey() const {
  return threeDTilesCameraKey(config_.heading, config_.pitch, config_.verticalFov);
}

// Without a grid, or where the grid gives no finite value, the height goes out uncorrected.
double ThreeDTilesView::geoidHeight() const {
  if (!geoid_) return 0;
  const double value = common::geoidUndulation(*geoid_, config_.latitude, config_.longitude);
  return std::isfinite(value) ? value : 0;
}

void ThreeDTilesView::progress(int remaining, int loaded) {
  if (config_.onProgress) config_.onProgress({remaining, loaded});
}

// Only the first argument counts, and only as a string; other calls and texts that do not parse
// are dropped without an error.
void ThreeDTilesView::handleMessage(const QVariantList& arguments) {
  if (disposed_ || arguments.isEmpty() || arguments.front().typeId() != QMetaType::QString) return;
  const std::optional<ThreeDTilesPageMessage> message =
      parseThreeDTilesPageMessage(arguments.front().toString().toStdString());
  if (!message) return;
  std::visit(
      [this](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, page::Ready>) {
          // Set before observerUpdate is reached below, which does nothing while the view is not
          // ready.
          ready_ = true;
          statusText_ = QString::fromLatin1(kThreeDTilesLoadingStatus);
          rebuild();
          if (page_) {
            // A page that reports ready again keeps its bridge. After a recovery bridge_ is empty,
            // so the new page gets a new one and onBridge is called with it.
            if (!bridge_) bridge_ = std::make_shared<ThreeDTilesViewBridge>(page_);
            // setConfiguration sends no lighting before the page is ready, so a change made while
            // it loaded is caught up here.
            bridge_->setLighting(config_.lighting, config_.sunElevation);
            if (config_.onBridge) config_.onBridge(bridge_);
            // The place may have changed since init noted it. If init noted latitude 46.0 and the
            // configuration now says 46.1, the page is moved at once.
            if (config_.latitude != initLatitude_ || config_.longitude != initLongitude_ ||
                normalisedThreeDTilesHeight(config_.height) != initHeight_) {
              observerUpdate();
            }
          }
          if (config_.onReady) config_.onReady();
        } else if constexpr (std::is_same_v<M, page::RootLoaded>) {
          const auto& record = threeDTilesViewServicesPort.get().recordProviderUsage;
          // The page says whether this load was already counted, which keeps one root document
          // from being recorded twice.
          if (!m.usageRecorded && record) {
            platform::runDetached(record(config_.ionToken ? "cesium_ion" : "google_3d_tiles"));
          }
        } else if constexpr (std::is_same_v<M, page::Progress>) {
          progress(m.progress.remaining, m.progress.loaded);
          // With nothing left the text is cleared and rebuild removes the badge. With 3 remaining
          // and 12 loaded, the loading text is followed by " 12 tiles".
          statusText_ = m.progress.remaining < 1
                            ? std::nullopt
                            : std::optional<QString>(QString::fromLatin1(kThreeDTilesLoadingStatus) +
                                                     QStringLiteral(" %1 tiles").arg(m.progress.loaded));
          rebuild();
        } else if constexpr (std::is_same_v<M, page::Error>) {
          statusText_ = QString::fromStdString(m.message);
          rebuild();
          fail(m.message);
        } else if constexpr (std::is_same_v<M, page::Skyline>) {
          // A report without a key is accepted, as it cannot be compared.
          if (m.cameraKey && *m.cameraKey != cameraKey()) return;
          if (config_.onSkyline) config_.onSkyline(m.points);
        } else if constexpr (std::is_same_v<M, page::SkyCoverageReport>) {
          if (m.cameraKey && *m.cameraKey != cameraKey()) return;
          if (config_.onSkyCoverage) config_.onSkyCoverage(m.coverage);
        } else if constexpr (std::is_same_v<M, page::Surface>) {
          if (config_.onSurface) config_.onSurface(m.report);
        }
      },
      *message);
}

void ThreeDTilesView::pageLoadStopped() {
  if (disposed_ || loadFailed_) return;
  // From here on reportLoadFailure ignores errors, so a resource that fails later does not count
  // as a failed page. In turn, a failure reported first makes this method return early.
  pageLoaded_ = true;
  platform::runDetached(init(page_));
}

// Reports at most one load failure, as a single broken load can reach several hooks.
void ThreeDTilesView::reportLoadFailure(std::string text) {
  if (disposed_ || pageLoaded_ || loadFailed_) return;
  loadFailed_ = true;
  fail(std::move(text));
}

// Holds its own reference to the page, both to keep it alive over the awaits and to notice when a
// recovery has put another page in its place.
QCoro::Task<> ThreeDTilesView::init(std::shared_ptr<platform::web::WebPageHost> page) {
  if (!page || disposed_) co_return;
  const std::shared_ptr<bool> alive = alive_;
  statusText_ = QString::fromLatin1(kThreeDTilesLoadingStatus);
  rebuild();
  progress(1, 0);
  // The geoid grid was read when the view started.
  initLatitude_ = config_.latitude;
  initLongitude_ = config_.longitude;
  initHeight_ = normalisedThreeDTilesHeight(config_.height);
  // Awaited, so the turns have reached the page before the init script runs.
  co_await runIgnoringFailure(page, QString::fromStdString(threeDTilesSetContentTurnsScript(config_.contentTurns)));
  // The await may have outlasted the view, or the page may have been replaced; the remaining
  // values would then go to the wrong page.
  if (!*alive || disposed_ || page != page_) co_return;
  const bool serverUp = assetServerUp_.value_or(false);
  // Without the server both origins stay empty.
  ThreeDTilesInit values{
      .apiKey = config_.apiKey,
      .ionToken = config_.ionToken,
      .sunElevationDeg = config_.sunElevation,
      .lighting = config_.lighting,
      .observer = observerOf(config_, geoidHeight()),
      .camera = cameraOf(config_),
      .tileProxyOrigins = serverUp ? listTileProxyOrigins() : std::vector<std::string>{},
      .rootProxyOrigin = serverUp ? rootProxyOrigin() : std::string(),
  };
  co_await runIgnoringFailure(page, QString::fromStdString(threeDTilesInitScript(values)));
}

void ThreeDTilesView::setConfiguration(ThreeDTilesViewConfig config) {
  // The new configuration is in place before anything is sent, because the update methods read
  // config_ and not their arguments.
  const ThreeDTilesViewConfig old = std::exchange(config_, std::move(config));
  if (disposed_) return;
  if (old.contentTurns != config_.contentTurns && page_) {
    platform::runDetached(
        runIgnoringFailure(page_, QString::fromStdString(threeDTilesSetContentTurnsScript(config_.contentTurns))));
  }
  // Other changes made before this point need no script: init reads config_ when it builds its
  // values, and the ready message sends the lighting and a moved observer.
  if (!ready_) return;
  if (bridge_ && (old.sunElevation != config_.sunElevation ||
                  threeDTilesLightingJson(old.lighting).dump() != threeDTilesLightingJson(config_.lighting).dump())) {
    bridge_->setLighting(config_.lighting, config_.sunElevation);
  }
  // Compared as sent, so that a value that is not finite does not count as a change each time.
  const bool observerSame = old.latitude == config_.latitude && old.longitude == config_.longitude &&
                            normalisedThreeDTilesHeight(old.height) == normalisedThreeDTilesHeight(config_.height) &&
                            normalisedThreeDTilesLiftEye(old.liftEye) == normalisedThreeDTilesLiftEye(config_.liftEye);
  // An observer update carries the camera as well, so a separate camera update would send it
  // twice.
  if (!observerSame) {
    observerUpdate();
    return;
  }
  // cameraOf joins the skyline flag with the presence of a listener, so without a listener a
  // changed flag leaves both cameras equal; the second test catches that.
  if (cameraOf(old) != cameraOf(config_) || old.skyline != config_.skyline) cameraUpdate();
}

void ThreeDTilesView::cameraUpdate() {
  if (!bridge_ || !ready_ || disposed_) return;
  bridge_->setCamera(cameraOf(config_));
}

// The geoid height is worked out again for the current place, so a move changes the height sent
// even when the configured height stays the same.
void ThreeDTilesView::observerUpdate() {
  if (!bridge_ || !ready_ || disposed_) return;
  bridge_->setObserver(observerOf(config_, geoidHeight()), cameraOf(config_));
}

// The first recoverable failure is answered with a new page and without onError.
// recoveryAttempted_ then stays set, so a second loss, like any other failure, goes to onError.
void ThreeDTilesView::fail(std::string text) {
  if (disposed_ || !*alive_) return;
  const bool recoverable = text.find("terminated") != std::string::npos ||
                           text.find("lost its graphics context") != std::string::npos ||
                           text.find("renderer failed") != std::string::npos;
  if (!recoveryAttempted_ && recoverable) {
    recoveryAttempted_ = true;
    // Raised before createWebView, so the new hooks take the new number and those of the lost page
    // fall silent.
    ++generation_;
    // These go back to their starting state so that the new page passes through load, init and
    // ready as the first one did.
    pageLoaded_ = false;
    ready_ = false;
    bridge_.reset();
    // The lost page is reporting from inside its own engine: it goes once
    // that call has returned.
    if (page_) QTimer::singleShot(0, [lost = std::move(page_)] {});
    page_.reset();
    createWebView();
    rebuild();
    progress(1, 0);
    return;
  }
  if (config_.onError) config_.onError(std::move(text));
}

// Can be called early and again by the destructor; the flag lets the release and the goodbye
// happen once.
void ThreeDTilesView::dispose() {
  if (disposed_) return;
  disposed_ = true;
  *alive_ = false;
  const ThreeDTilesViewServices& services = threeDTilesViewServicesPort.get();
  if (services.markLiveWebView) services.markLiveWebView(kThreeDTilesLiveWebView, false);
  releaseAssetServer();
  // The page says goodbye after this view has gone: its web view leaves the
  // view's children so that it stays until the page is unloaded.
  if (page_ && page_->view()) {
    page_->view()->hide();
    page_->view()->setParent(nullptr);
  }
  // The bridge takes its page through the goodbye itself. Without one, the detached task gets its
  // own reference, so the resets below do not destroy the page under it.
  if (bridge_) {
    bridge_->dispose();
  } else if (page_) {
    platform::runDetached(disposeWithoutBridge(page_));
  }
  bridge_.reset();
  page_.reset();
  if (status_) status_->deleteLater();
}

}  // namespace orvane::user_data
