/*
 * Keeps a hidden web page in step with the offline translation switch: the page is created when
 * the switch is on and taken down when it goes off or the widget is destroyed. Each change of the
 * switch appends a link to chain_, and the links run one after another, so creating and tearing
 * down a page do not overlap. The page's messages and failures go straight to the engine, tagged
 * with that page's bridge. The engine must outlive the widget, because the last teardown runs on
 * after the destructor.
 */
#include "map/translation/offline_engine_host.h"

#include <QTimer>
#include <QVariant>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

QCoro::Task<> nextLoopTurn() { co_await platform::delay(std::chrono::milliseconds(0)); }

// Detaches and disposes a view whose host may already be gone: the page is
// owned here until the engine has blanked it.
QCoro::Task<> tearDownPage(OfflineTranslationEngine& engine, std::optional<EnginePageBridge> bridge,
                           std::unique_ptr<platform::web::WebPageHost> page) {
  if (bridge) co_await engine.detachBridge(*bridge);
  page.reset();
}

}  // namespace

const char* const kOfflineBridgeScript =
    "window.OrvaneTranslation = { postMessage: function (message) {"
    " return window.orvaneHost.callHandler('OrvaneTranslation', message); } };";

OfflineEngineHost::OfflineEngineHost(OfflineTranslationEngine& engine, Confirm confirm, QWidget* parent)
    : QWidget(parent), engine_(engine), confirm_(std::move(confirm)) {
  setObjectName("offlineEngineHost");
  setFixedSize(0, 0);
  // Completed at once, so the first synchronisation has no predecessor to wait for.
  chain_.complete();
  engine_.setConfirmationHandler(
      [this](ModelDownloadRequest request, std::function<QCoro::Task<>()> start) -> QCoro::Task<bool> {
        return confirmDownload(std::move(request), std::move(start));
      });
  enabledListener_ = engine_.enabled().addListener([this] { scheduleSync(); });
  // Host and flag are parameters, not captures: a coroutine keeps its parameters in its own frame,
  // while the captures of this temporary lambda would be gone after the first suspension.
  platform::runDetached([](OfflineEngineHost* host, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    OfflineTranslationEngine& engine = host->engine_;
    try {
      co_await engine.ensureInitialized();
    } catch (...) {
      platform::logLine("Offline translation initialization: " + platform::describeError(std::current_exception()));
      co_return;
    }
    // If the engine was initialised before this host existed, the listener hears of no change;
    // this call picks up a switch that is already on.
    if (alive.lock()) host->scheduleSync();
  }(this, alive_));
}

// The flag drops first, so queued links skip the host. The listener and the confirmation handler
// both hold `this` and must be gone before the members are.
OfflineEngineHost::~OfflineEngineHost() {
  *alive_ = false;
  enabledListener_ = {};
  engine_.setConfirmationHandler({});
  engine_.store().cancelDownloads();
  // The teardown outlives the host: it owns the page until the engine has
  // blanked it, after the synchronisations already queued.
  platform::runDetached(
      [](OneShotSignal previous, OfflineTranslationEngine& engine, std::optional<EnginePageBridge> bridge,
         std::unique_ptr<platform::web::WebPageHost> page) -> QCoro::Task<> {
        co_await previous.wait();
        co_await tearDownPage(engine, bridge, std::move(page));
      }(chain_, engine_, std::exchange(bridge_, std::nullopt), std::move(page_)));
}

void OfflineEngineHost::scheduleSync() {
  OneShotSignal previous = chain_;
  OneShotSignal next;
  chain_ = next;
  platform::runDetached([](OfflineEngineHost* host, std::weak_ptr<bool> alive, OneShotSignal previous,
                           OneShotSignal next) -> QCoro::Task<> {
    co_await previous.wait();
    if (alive.lock() && *alive.lock()) {
      // Carried out of the handler as text because co_await is not allowed inside a catch block.
      std::optional<std::string> error;
      try {
        co_await host->synchronise();
      } catch (...) {
        error = platform::describeError(std::current_exception());
      }
      if (error) {
        if (alive.lock() && *alive.lock()) co_await host->teardown();
        platform::logLine("Offline translation engine: " + *error);
      }
    }
    // Reached after a skipped or failed synchronisation too; the next link, settled() and the
    // destructor's teardown all wait for it.
    next.complete();
  }(this, alive_, previous, next));
}

QCoro::Task<> OfflineEngineHost::settled() {
  const OneShotSignal tail = chain_;
  co_await tail.wait();
}

QCoro::Task<> OfflineEngineHost::synchronise() {
  if (!engine_.enabled().value()) {
    co_await teardown();
    co_return;
  }
  if (!page_) co_await create();
}

QCoro::Task<> OfflineEngineHost::create() {
  std::weak_ptr<bool> alive = alive_;
  co_await nextLoopTurn();
  // The switch may have changed during the wait. On followed by off within that turn ends here
  // without a page, and the link queued for off then finds nothing to tear down.
  if (!alive.lock() || !*alive.lock() || !engine_.enabled().value() || page_) co_return;
  std::unique_ptr<platform::web::WebPageHost> page = platform::web::createWebPageHost(this);
  page->view()->hide();
  page->view()->resize(320, 240);
  const EnginePageBridge bridge = engine_.newBridge(*page);
  // The callbacks hold the engine and the bridge, not the host, because the page can outlive the
  // host during the final teardown.
  OfflineTranslationEngine* engine = &engine_;
  page->addUserScript(QString::fromUtf8(kOfflineBridgeScript));
  page->addScriptHandler(QStringLiteral("OrvaneTranslation"),
                         [engine, bridge](QVariantList arguments) -> QCoro::Task<QVariant> {
                           if (arguments.size() == 1 && arguments[0].typeId() == QMetaType::QString) {
                             engine->onPageMessage(bridge, arguments[0].toString().toStdString());
                           }
                           co_return QVariant();
                         });
  platform::web::WebPageHooks hooks;
  hooks.onLoadFinished = [engine, bridge](bool ok) {
    if (!ok) engine->markUnavailable(bridge);
  };
  hooks.onHttpError = [engine, bridge](const QUrl& url, int) {
    // Only an error on the page's own address counts; a failed subresource leaves the engine
    // available.
    if (const auto page = engine->pageUrl(); page && url.toString() == *page) engine->markUnavailable(bridge);
  };
  hooks.onRendererGone = [engine, bridge](const std::optional<QString>&) { engine->markUnavailable(bridge); };
  // The address is asked for at every navigation because each attachment starts a new server. The
  // blank page is allowed since detachBridge loads it.
  hooks.navigationPolicy = [engine](const platform::web::WebNavigationRequest& request) {
    const QString url = request.url.toString();
    const auto page = engine->pageUrl();
    return url == QStringLiteral("about:blank") || (page && url == *page) ? platform::web::WebNavigationDecision::allow
                                                                          : platform::web::WebNavigationDecision::cancel;
  };
  page->setHooks(std::move(hooks));
  page_ = std::move(page);
  bridge_ = bridge;
  // Not awaited, so a slow page load does not hold up the chain. Both members are set first so
  // that a teardown finds them.
  platform::runDetached(engine_.attachBridge(bridge));
}

QCoro::Task<> OfflineEngineHost::teardown() {
  // Both members are emptied before the wait, so a repeated teardown does nothing.
  co_await tearDownPage(engine_, std::exchange(bridge_, std::nullopt), std::move(page_));
}

QCoro::Task<bool> OfflineEngineHost::confirmDownload(ModelDownloadRequest request,
                                                     std::function<QCoro::Task<>()> start) {
  // Out of the window tree there is nobody to ask: the download counts as declined.
  QWidget* context = parentWidget() == nullptr ? nullptr : window();
  if (!confirm_ || context == nullptr) co_return false;
  co_return co_await confirm_(context, std::move(request), std::move(start));
}

}  // namespace orvane::map
