#include "platform/web/web_page_host.h"

#include <utility>

#include "platform/core/thread_affinity.h"

namespace orvane::platform::web {

namespace {

WebPageHostFactory& installedFactory() {
  static WebPageHostFactory factory;
  return factory;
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

void requireLoadableUrl(const QUrl& url) {
  if (url.isEmpty() || !url.isValid() || url.isRelative()) {
    throw WebPageError(WebPageErrorKind::badUrl, "not an absolute URL: " + url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toStdString());
  }
}

}  // namespace orvane::platform::web
