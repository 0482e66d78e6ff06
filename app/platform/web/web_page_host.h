#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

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
