#include "aerospace/aircraft/embedded_web_view_json_fetcher.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <stdexcept>
#include <utility>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/core/web_view_page_verdict.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// Reads what the page shows as text; a JSON answer is shown as plain text.
const char* const kPageTextScript =
    "(function () { var e = document.body || document.documentElement; return e ? e.innerText : ''; })()";

// Clears the busy flag however a request ends.
struct BusyGuard {
  bool& busy;
  explicit BusyGuard(bool& flag) : busy(flag) { busy = true; }
  ~BusyGuard() { busy = false; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
};

}  // namespace

EmbeddedWebViewJsonFetcher::EmbeddedWebViewJsonFetcher(std::function<void()> onShow, std::function<void()> onHide,
                                                       Timing timing)
    : onShow_(std::move(onShow)), onHide_(std::move(onHide)), timing_(timing) {
  if (!platform::web::hasWebPageHostFactory()) return;
  try {
    // A window of its own, hidden until a challenge needs the user.
    page_ = platform::web::createWebPageHost(nullptr);
  } catch (const platform::web::WebPageError& error) {
    platform::logLine(std::string("Aircraft web-view fetcher: no web page: ") + error.what());
    return;
  }
  page_->setHooks(webViewNavigationCallbacks());
  // The poller lives to the end of the process, past the application: the
  // page goes while the engine still runs.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    quitGuard_ = std::make_unique<QObject>();
    QObject::connect(application, &QCoreApplication::aboutToQuit, quitGuard_.get(), [this] {
      if (challengeTimer_) challengeTimer_->stop();
      page_.reset();
    });
  }
  if (QWidget* window = page_->view()) {
    window->hide();
    window->resize(420, 640);
  }
}

EmbeddedWebViewJsonFetcher::~EmbeddedWebViewJsonFetcher() { *alive_ = false; }

platform::web::WebPageHooks EmbeddedWebViewJsonFetcher::webViewNavigationCallbacks() {
  // The embedded engine reports HTTP errors, so the set always has that
  // callback. Callbacks run on the main thread while the page lives, which
  // is this object's lifetime.
  platform::web::WebPageHooks hooks;
  hooks.onLoadStarted = [this] {
    pageFinished_ = false;
    httpStatus_.reset();
  };
  hooks.onLoadFinished = [this](bool /*ok*/) { pageFinished_ = true; };
  hooks.onHttpError = [this](const QUrl& /*url*/, int status) { httpStatus_ = status; };
  hooks.onLoadError = [this](const QUrl& /*url*/, int code, const QString& description) {
    pageFinished_ = true;
    // The engine repeats an HTTP error status as a load error; the status is
    // already kept for the page's classification and is no web error.
    if (httpStatus_ && *httpStatus_ == code) return;
    prependFetcherError(*this, "WebView error " + std::to_string(code) + ": " + description.toStdString());
  };
  return hooks;
}

QWidget* EmbeddedWebViewJsonFetcher::view() const { return page_ ? page_->view() : nullptr; }

bool EmbeddedWebViewJsonFetcher::challengeCheckRunning() const {
  return challengeTimer_ != nullptr && challengeTimer_->isActive();
}

void EmbeddedWebViewJsonFetcher::showFetcherView() {
  if (visible_.value()) return;
  visible_.setValue(true);
  if (QWidget* window = view()) {
    window->setWindowTitle(QString::fromStdString(label_));
    window->show();
    window->raise();
  }
  if (onShow_) onShow_();
  if (classifyWebViewPage(*this) == CloudflarePageKind::challenge) startChallengeCheck();
}

void EmbeddedWebViewJsonFetcher::startChallengeCheck() {
  challengeTimer_ = std::make_unique<QTimer>();
  challengeTimer_->setInterval(timing_.challengeInterval);
  QObject::connect(challengeTimer_.get(), &QTimer::timeout, [this, alive = alive_] {
    platform::runDetached([](EmbeddedWebViewJsonFetcher* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
      co_await self->readPageText();
      if (!*alive) co_return;
      // Passed: the page is no longer a challenge; the running request reads it.
      if (classifyWebViewPage(*self) != CloudflarePageKind::challenge && self->challengeTimer_) {
        self->challengeTimer_->stop();
      }
    }(this, alive));
  });
  challengeTimer_->start();
}

void EmbeddedWebViewJsonFetcher::hideFetcherView() {
  if (challengeTimer_) challengeTimer_->stop();
  if (!visible_.value()) return;
  if (QWidget* window = view()) window->hide();
  visible_.setValue(false);
  if (onHide_) onHide_();
}

void EmbeddedWebViewJsonFetcher::fail(const std::string& text) {
  prependFetcherError(*this, text);
  throw std::runtime_error(text);
}

QCoro::Task<> EmbeddedWebViewJsonFetcher::readPageText() {
  if (!page_) co_return;
  std::shared_ptr<bool> alive = alive_;
  try {
    const QVariant value = co_await page_->runScript(QString::fromLatin1(kPageTextScript));
    if (*alive) pageText_ = value.toString().toStdString();
  } catch (const platform::web::WebPageError& error) {
    // The page went: the next read or the time limit ends the request.
    if (*alive) platform::logLine(std::string("Aircraft web-view fetcher: page text unreadable: ") + error.what());
  }
}

QCoro::Task<std::string> EmbeddedWebViewJsonFetcher::fetchViaWebView(std::string label, std::string url,
                                                                      std::optional<std::string> referer) {
  if (!page_) fail("WebView unsupported on this platform");
  if (busy_) fail("fetcher busy");
  const BusyGuard guard(busy_);
  std::shared_ptr<bool> alive = alive_;
  label_ = std::move(label);
  std::exception_ptr failure;
  std::string text;
  try {
    if (referer) {
      std::string origin;
      try {
        origin = urlOrigin(*referer);
      } catch (const UrlOriginError& error) {
        fail(std::string("bad referer: ") + error.what());
      }
      if (!warmedUpOrigins_.contains(origin)) {
        co_await loadUntilJson(origin, timing_.originLimit, false);
        if (*alive) warmedUpOrigins_.insert(origin);
      }
    }
    if (*alive) text = co_await loadUntilJson(url, timing_.pageLimit, true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (*alive) hideFetcherView();
  if (failure) std::rethrow_exception(failure);
  co_return text;
}

QCoro::Task<std::string> EmbeddedWebViewJsonFetcher::loadUntilJson(std::string url, std::chrono::milliseconds limit,
                                                                   bool target) {
  std::shared_ptr<bool> alive = alive_;
  currentUrl_ = url;
  pageFinished_ = false;
  httpStatus_.reset();
  pageText_.clear();
  if (!page_) fail("fetcher closed");
  try {
    co_await page_->load(QUrl(QString::fromStdString(url)));
  } catch (const platform::web::WebPageError& error) {
    fail(std::string("WebView load failed: ") + error.what());
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    co_await platform::delay(timing_.readInterval);
    if (!*alive) throw std::runtime_error("fetcher closed");
    co_await readPageText();
    if (!*alive) throw std::runtime_error("fetcher closed");
    WebViewPageVerdict verdict = judgeWebViewPage(pageText_, httpStatus_, pageFinished_, target);
    switch (verdict.state) {
      case WebViewPageState::json: co_return std::move(verdict.text);
      case WebViewPageState::failed: fail(verdict.text);
      case WebViewPageState::startPageLoaded: co_return std::string();
      case WebViewPageState::challenge:
        // The user passes the check in the shown view; the page then
        // navigates to the data by itself.
        showFetcherView();
        break;
      case WebViewPageState::waiting: break;
    }
    if (std::chrono::steady_clock::now() >= deadline) fail(webViewTimeoutText(pageText_));
  }
}

std::unique_ptr<WebViewJsonFetcher> createWebViewFetcher(AircraftFeedPoller& poller) {
  return std::make_unique<EmbeddedWebViewJsonFetcher>([&poller] { pauseWatchForWebView(poller); },
                                                      [&poller] { resumeWatchAfterWebView(poller); });
}

void pauseWatchForWebView(AircraftFeedPoller& poller) {
  poller.savedWatchFlag = transitWatchEnabled().value();
  transitWatchEnabled().setValue(false);
}

void resumeWatchAfterWebView(AircraftFeedPoller& poller) {
  if (poller.savedWatchFlag) {
    transitWatchEnabled().setValue(true);
  } else if (poller.polling) {
    poller.refreshAircraftFeedPoller();
  }
  poller.savedWatchFlag = false;
}

}  // namespace orvane::aerospace
