#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QWidget;

namespace orvane::platform::web {

// Why a web page operation failed.
enum class WebPageErrorKind {
  unavailable,  // this build or start-up has no web engine
  badUrl,       // the URL is empty, relative or not a URL
  pageGone,     // the page was closed before the operation finished
};

class WebPageError : public std::runtime_error {
 public:
  WebPageError(WebPageErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  WebPageErrorKind kind() const noexcept { return kind_; }

 private:
  WebPageErrorKind kind_;
};

// A console message of the page.
enum class WebConsoleLevel { info, warning, error };
struct WebConsoleMessage {
  WebConsoleLevel level = WebConsoleLevel::info;
  QString message;
  int line = 0;
  QString source;
};

// A navigation the page is about to make.
struct WebNavigationRequest {
  QUrl url;
  bool mainFrame = true;
};
enum class WebNavigationDecision { allow, cancel };

// Whether the address is on the web: its scheme is http or https, in any case.
bool isWebAddress(const QUrl& url);
// The decision for a navigation of an app page to an address off the web: a
// frame inside the page may show an address the engine draws in the page
// itself (about, data, blob); anything else, which would load local files or
// hand the address to an application outside, and any such navigation of the
// main frame, is cancelled with a log line that starts with `logPrefix` and
// names the address's scheme only (the rest may carry a key).
WebNavigationDecision offWebNavigationDecision(const WebNavigationRequest& request, const std::string& logPrefix);
// The decision for an app page whose links open in the browser: a navigation
// to a web address goes to the external browser and is cancelled, so the
// page stays where it was (an address no application opens is logged with
// `logPrefix`); one without an address goes ahead; any other as
// offWebNavigationDecision says.
WebNavigationDecision openWebLinksInBrowser(const WebNavigationRequest& request, const std::string& logPrefix);

// What the page reports while it runs. Members left empty are not called.
struct WebPageHooks {
  // The main document started loading.
  std::function<void()> onLoadStarted{};
  // The main document finished loading (ok false when it failed).
  std::function<void(bool ok)> onLoadFinished{};
  std::function<void(const WebConsoleMessage& message)> onConsoleMessage{};
  // A document or resource of the page could not be loaded; `code` is the
  // engine's error code (the HTTP status for an HTTP error).
  std::function<void(const QUrl& url, int code, const QString& description)> onLoadError{};
  // A request of the page was answered with an HTTP error status.
  std::function<void(const QUrl& url, int status)> onHttpError{};
  // Asked before each navigation the page makes (not the loads asked of the
  // host); without it every navigation is allowed.
  std::function<WebNavigationDecision(const WebNavigationRequest& request)> navigationPolicy{};
  // The page's rendering process ended; `details` says how when the engine
  // tells. The page shows nothing until it is loaded again.
  std::function<void(const std::optional<QString>& details)> onRendererGone{};
};

// Answers a page's call of a named script handler with the call's arguments;
// the value goes back to the page as the result of its call.
using WebScriptHandler = std::function<QCoro::Task<QVariant>(QVariantList arguments)>;

// One embedded web page and the view that shows it. The engine behind it
// lives in its own library that only the host executable links, so the
// application library and its tests never load a browser engine; the host
// installs the factory at start-up.
class WebPageHost {
 public:
  virtual ~WebPageHost() = default;

  // The widget that shows the page; owned by the host object's parent.
  virtual QWidget* view() const = 0;

  // Asks the page to load the URL; completes once the engine has accepted the
  // request, not when the page has finished loading. Throws WebPageError
  // badUrl for an empty or relative URL.
  virtual QCoro::Task<void> load(QUrl url) = 0;

  // Asks the page to show the HTML document `html`, whose relative and
  // same-scheme references resolve against `baseUrl` (such as the app's own
  // resources under "qrc:/"); completes once the engine has accepted it.
  // Throws WebPageError badUrl for an empty or relative base URL.
  virtual QCoro::Task<void> loadHtml(QString html, QUrl baseUrl) = 0;

  // Runs the script in the loaded page; completes with the script's value
  // (converted by the engine) once it has run. Throws WebPageError pageGone
  // when the page goes away first.
  virtual QCoro::Task<QVariant> runScript(QString script) = 0;

  // The set-up below takes effect at the next load: scripts run at document
  // start in the main frame of every page the view loads, in the order
  // added. Pages call handlers with
  //   window.orvaneHost.callHandler(name, ...arguments)  -> Promise of the result
  // which is defined before the first user script runs; calls made before
  // the page's link to the application is up wait for it, and
  // window.orvaneHost.ready turns true (with the window event
  // "orvaneHostReady") once it is.
  void addUserScript(QString source) { setup_.userScripts << std::move(source); }
  void addScriptHandler(const QString& name, WebScriptHandler handler) { handlers_[name] = std::move(handler); }
  void setHooks(WebPageHooks hooks) { hooks_ = std::move(hooks); }
  // Drawn behind the page while it has not painted.
  void setBackgroundColor(QColor colour) { setup_.background = colour; }
  void setMediaPlaybackRequiresUserGesture(bool required) { setup_.mediaPlaybackNeedsGesture = required; }

  const WebPageHooks& hooks() const { return hooks_; }
  bool hasScriptHandler(const QString& name) const { return handlers_.contains(name); }

  // A call of the page to the handler `name`: its result, or null for a name
  // with no handler (the page learns nothing more).
  QCoro::Task<QVariant> callScriptHandler(QString name, QVariantList arguments);

 protected:
  struct Setup {
    QStringList userScripts;
    std::optional<QColor> background;
    bool mediaPlaybackNeedsGesture = true;
  };
  const Setup& setup() const { return setup_; }

 private:
  Setup setup_;
  std::map<QString, WebScriptHandler> handlers_;
  WebPageHooks hooks_;
};

// Makes a page whose view is a child of `parent`.
using WebPageHostFactory = std::function<std::unique_ptr<WebPageHost>(QWidget* parent)>;

// Installs the factory that createWebPageHost uses (an empty one removes it).
void setWebPageHostFactory(WebPageHostFactory factory);

// Whether a web engine is installed.
bool hasWebPageHostFactory();

// A new page from the installed factory. Throws WebPageError unavailable when
// none is installed.
std::unique_ptr<WebPageHost> createWebPageHost(QWidget* parent);

// Throws WebPageError badUrl unless `url` is valid and absolute.
void requireLoadableUrl(const QUrl& url);

}  // namespace orvane::platform::web
