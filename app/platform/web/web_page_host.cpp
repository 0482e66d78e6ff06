#include "platform/web/web_page_host.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/thread_affinity.h"
#include "platform/services/url_launcher.h"

namespace orvane::platform::web {

namespace {

WebPageHostFactory& installedFactory() {
  static WebPageHostFactory factory;
  return factory;
}

bool isInPageAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

}  // namespace

QCoro::Task<QVariant> WebPageHost::callScriptHandler(QString name, QVariantList arguments) {
  const auto found = handlers_.find(name);
  if (found == handlers_.end()) co_return QVariant();
  // A copy: the handler may replace itself while it runs.
  const WebScriptHandler handler = found->second;
  co_return co_await handler(std::move(arguments));
}

void setWebPageHostFactory(WebPageHostFactory factory) { installedFactory() = std::move(factory); }

bool hasWebPageHostFactory() { return static_cast<bool>(installedFactory()); }

std::unique_ptr<WebPageHost> createWebPageHost(QWidget* parent) {
  requireUiThread("createWebPageHost");
  if (!installedFactory()) throw WebPageError(WebPageErrorKind::unavailable, "web pages are not available in this build");
  return installedFactory()(parent);
}

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

WebNavigationDecision offWebNavigationDecision(const WebNavigationRequest& request, const std::string& logPrefix) {
  if (!request.mainFrame && isInPageAddress(request.url)) return WebNavigationDecision::allow;
  const std::string scheme = request.url.scheme().toLower().toStdString();
  logLine(logPrefix + " refused a navigation of " + (request.mainFrame ? "the page" : "a frame") +
          (scheme.empty() ? " to an address without a scheme" : " to an address of the scheme \"" + scheme + "\""));
  return WebNavigationDecision::cancel;
}

WebNavigationDecision openWebLinksInBrowser(const WebNavigationRequest& request, const std::string& logPrefix) {
  if (request.url.isEmpty()) return WebNavigationDecision::allow;
  if (!isWebAddress(request.url)) return offWebNavigationDecision(request, logPrefix);
  // The launcher logs a link it refuses itself.
  if (services::openExternalUrl(request.url.toEncoded().toStdString(), "_blank") == services::UrlOpening::failed) {
    logLine(logPrefix + " no application opens " + request.url.toDisplayString().toStdString());
  }
  return WebNavigationDecision::cancel;
}

void requireLoadableUrl(const QUrl& url) {
  if (url.isEmpty() || !url.isValid() || url.isRelative()) {
    throw WebPageError(WebPageErrorKind::badUrl, "not an absolute URL: " + url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toStdString());
  }
}

}  // namespace orvane::platform::web
