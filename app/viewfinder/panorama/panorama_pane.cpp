/*
 * Hosts a web page in a widget and recovers once when that page fails. buildPage creates the page,
 * installs its bridge and hooks, and only then starts loading; messages come in through receive
 * and scripts go out through sendScript or a handle. Failures of a built page meet in pageFailed,
 * which retires it and either builds another or stops with an error. Callbacks can arrive late, so
 * they check the shared alive flag and, for page events, that their page is still the current one.
 */
#include "viewfinder/panorama/panorama_pane.h"

#include <QPalette>
#include <QTimer>
#include <QVariant>
#include <exception>

#include "map/engines/web_map_page.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::viewfinder {
namespace {

// Defines window.Orvane.postMessage(m) for the page, forwarding m to the
// host's "Orvane" handler.
constexpr const char* kBridgeScript = R"(
window.Orvane = {
  postMessage: function (message) { window.orvaneHost.callHandler('Orvane', message); }
};)";

// The page is loaded as text under a local web address, which the map
// service's keys accept as a referrer.
constexpr const char* kPageBaseUrl = "http://localhost/";

// Parameters are taken by value because the coroutine outlives the call that starts it.
QCoro::Task<> loadPage(platform::web::WebPageHost* page, QString html, std::shared_ptr<bool> alive,
                       std::function<void(const std::string&)> failed) {
  try {
    co_await page->loadHtml(std::move(html), QUrl(QString::fromLatin1(kPageBaseUrl)));
  } catch (const std::exception& error) {
    // The pane may have been destroyed during the await, and the callback uses it.
    if (*alive) failed(error.what());
  }
}

}  // namespace

PanoramaPane::PanoramaPane(QString pageAsset, std::string fallbackError, QWidget* parent)
    : QWidget(parent), pageAsset_(std::move(pageAsset)), fallbackError_(std::move(fallbackError)) {
  // The black background shows wherever the page's view is absent or hidden.
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
}

PanoramaPane::~PanoramaPane() {
  *alive_ = false;
  // The host may still share this handle; closing it makes later scripts throw instead of reaching
  // a destroyed page.
  if (handle_) handle_->close();
}

void PanoramaPane::logLine(const std::string& text) const {
  platform::logLine("[panorama] " + pageAsset_.toStdString() + ": " + text);
}

void PanoramaPane::buildPage() {
  const QString html = map::mapPageResourceText(pageAsset_);
  std::unique_ptr<platform::web::WebPageHost> created;
  try {
    if (html.isEmpty()) throw std::runtime_error("the page is missing from the app's resources");
    created = platform::web::createWebPageHost(this);
  } catch (const std::exception& error) {
    // Failing to create a page does not go through pageFailed, so it is reported at once without a
    // retry.
    logLine(std::string("no page: ") + error.what());
    // Told on the next loop turn: the host may still be setting the pane up.
    QTimer::singleShot(0, this, [this] { reportError(fallbackError_); });
    return;
  }
  page_ = std::move(created);
  platform::web::WebPageHost& host = *page_;
  host.view()->setObjectName(QStringLiteral("panorama_web_view_%1").arg(reloadCounter_));
  host.setBackgroundColor(Qt::black);
  host.addUserScript(QString::fromLatin1(kBridgeScript));
  const std::shared_ptr<bool> alive = alive_;
  platform::web::WebPageHost* current = page_.get();
  // Calls of a page that a crash replaced belong to no page of this pane.
  auto isCurrent = [this, alive, current] { return *alive && page_.get() == current; };
  host.addScriptHandler(QStringLiteral("Orvane"), [this, isCurrent](QVariantList arguments) -> QCoro::Task<QVariant> {
    if (isCurrent()) receive(arguments);
    co_return QVariant();
  });
  platform::web::WebPageHooks hooks;
  hooks.onLoadFinished = [this, isCurrent](bool ok) {
    if (!isCurrent()) return;
    if (ok) {
      pageLoaded();
    } else {
      logLine("the page did not load");
      pageFailed();
    }
  };
  hooks.onRendererGone = [this, isCurrent](const std::optional<QString>& details) {
    if (!isCurrent()) return;
    logLine("the page's process ended" + (details ? ": " + details->toStdString() : std::string()));
    pageFailed();
  };
  host.setHooks(std::move(hooks));
  host.view()->setGeometry(rect());
  host.view()->setVisible(!suspended_);
  pageCreated();
  // Loading starts last, so the bridge, handler and hooks are in place before the page can use
  // them. A failed load may be told both here and by onLoadFinished; the first report moves the
  // page out of page_, so isCurrent drops the second and only one retry is spent.
  platform::runDetached(loadPage(current, html, alive_, [this, isCurrent](const std::string& why) {
    if (!isCurrent()) return;
    logLine("the page did not load: " + why);
    pageFailed();
  }));
}

// Gives null while there is no page. Each call closes the previous handle, so at most one made
// here is open at a time.
std::shared_ptr<PanoramaPageHandle> PanoramaPane::makeHandle() {
  if (!page_) return nullptr;
  if (handle_) handle_->close();
  handle_ = std::make_shared<PanoramaPageHandle>(page_.get());
  return handle_;
}

void PanoramaPane::sendScript(const std::string& script) {
  if (!page_) return;
  // The lambda captures nothing: captures would die with the lambda while the coroutine is
  // suspended, whereas parameters live in its frame. The asset name is copied so that logging
  // needs no pane.
  auto run = [](platform::web::WebPageHost* page, QString text, std::shared_ptr<bool> alive,
                std::string asset) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const std::exception& error) {
      if (*alive) platform::logLine("[panorama] " + asset + ": a script failed: " + error.what());
    }
  };
  platform::runDetached(run(page_.get(), QString::fromStdString(script), alive_, pageAsset_.toStdString()));
}

// The flag is kept even without a page, and buildPage applies it to the next one.
void PanoramaPane::setSuspended(bool suspended) {
  suspended_ = suspended;
  if (page_) page_->view()->setVisible(!suspended);
}

void PanoramaPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_) page_->view()->setGeometry(rect());
}

// An unreadable message is logged and dropped; it does not count as a page failure.
void PanoramaPane::receive(const QVariantList& arguments) {
  try {
    if (arguments.isEmpty() || arguments.front().typeId() != QMetaType::QString) {
      throw PanoramaMessageError(PanoramaMessageErrorKind::notText, "the page's message is not a text");
    }
    pageMessage(readPanoramaPageMessage(arguments.front().toString().toStdString()));
  } catch (const PanoramaMessageError& error) {
    logLine(std::string("ignored a message: ") + error.what());
  }
}

void PanoramaPane::pageFailed() {
  // While suspended, a failure leaves the page in place and does not use up the retry.
  if (suspended_ || !page_) return;
  // Closed before the page goes, so a host still holding the handle gets pageGone rather than a
  // dangling pointer.
  if (handle_) handle_->close();
  handle_.reset();
  page_->view()->hide();
  // This can run inside one of the page's own hooks, so destroying the page here would pull it
  // from under its caller. It is parked until the next loop turn, and the emptied page_ already
  // makes its late calls stale.
  retired_.push_back(std::move(page_));
  QTimer::singleShot(0, this, [this] { retired_.clear(); });
  // The first failure sets retried_ and rebuilds; a failure with it set ends in the stopped state.
  if (retried_) {
    stopped_ = true;
    reportError(kStoppedText);
    return;
  }
  retried_ = true;
  ++reloadCounter_;
  buildPage();
}

}  // namespace orvane::viewfinder
